# onslaught sim's build parts, included from app/CMakeLists.txt: the chart libraries of the
# report (npm packages vega, vega-lite and vega-embed, installed into the build tree from the
# committed package-lock.json and compiled into the program) and Open MPI for ranks.
set(sim_report_dir ${CMAKE_CURRENT_SOURCE_DIR}/sim/report)
set(sim_npm_dir ${CMAKE_CURRENT_BINARY_DIR}/sim_report_npm)
set(sim_charts_cpp ${generated_dir}/chart_libraries.cpp)
find_program(ONSLAUGHT_NPM npm)
if(ONSLAUGHT_NPM)
  add_custom_command(
    OUTPUT ${sim_npm_dir}/installed.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sim_npm_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${sim_report_dir}/package.json
            ${sim_report_dir}/package-lock.json ${sim_npm_dir}
    COMMAND ${ONSLAUGHT_NPM} ci --no-audit --no-fund --loglevel=error --prefix ${sim_npm_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${sim_npm_dir}/installed.stamp
    DEPENDS ${sim_report_dir}/package.json ${sim_report_dir}/package-lock.json
    COMMENT "Installing the report's chart libraries (npm ci)"
    VERBATIM)
  set(sim_modules ${sim_npm_dir}/node_modules)
  set(sim_charts_deps ${sim_npm_dir}/installed.stamp)
else()
  message(WARNING "npm not found: onslaught sim's report.html will hold its data but no charts")
  set(sim_modules "")
  set(sim_charts_deps "")
endif()
add_custom_command(
  OUTPUT ${sim_charts_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}
  COMMAND ${CMAKE_COMMAND} -DMODULES=${sim_modules} -DOUTPUT=${sim_charts_cpp}
          -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCharts.cmake
  DEPENDS ${sim_charts_deps} ${PROJECT_SOURCE_DIR}/cmake/EmbedCharts.cmake
  COMMENT "Embedding the report's chart libraries"
  VERBATIM)
target_sources(app PRIVATE ${sim_charts_cpp})

# Open MPI, when installed: `mpirun -n K onslaught sim ...` splits the players across ranks.
option(ONSLAUGHT_MPI "Let onslaught sim run across MPI ranks when MPI is installed" ON)
if(ONSLAUGHT_MPI)
  find_package(MPI COMPONENTS CXX QUIET)
endif()
if(MPI_CXX_FOUND)
  message(STATUS "onslaught sim: MPI ranks on (${MPI_CXX_LIBRARIES})")
  target_link_libraries(app PUBLIC MPI::MPI_CXX)
  target_compile_definitions(app PRIVATE ONSLAUGHT_MPI=1)
  set(ONSLAUGHT_MPIEXEC ${MPIEXEC_EXECUTABLE} CACHE INTERNAL "")
else()
  message(STATUS "onslaught sim: no MPI found, one process only")
  set(ONSLAUGHT_MPIEXEC "" CACHE INTERNAL "")
endif()
