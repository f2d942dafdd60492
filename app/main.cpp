/*
 * Hands the command line to the app and returns its result.
 */
#include "app/cli.h"

int main(int argc, char** argv) {
  return onslaught::app::Main(argc, argv);
}
