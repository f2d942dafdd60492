/*
 * Compiles and links a shader pair into a program whose handle has one owner. An id of 0 means no
 * program, which is what a moved-from object holds and what the destructor skips. A current OpenGL
 * context is needed throughout.
 */
#include "view/gl_program.h"

#include <stdexcept>
#include <utility>

namespace view {

namespace {

GLuint Compile(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("OpenGL: a shader does not compile: ") + log);
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; the driver frees them along with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // The destructor does not run when a constructor throws, so the program has to be deleted
    // here.
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error(std::string("OpenGL: shaders do not link: ") + log);
  }
}

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteProgram(id_);
    // Taking the id and leaving 0 behind keeps the two objects from deleting the same program.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace view
