// Thin entry point: the diagnostic modes first, then the application.
#include "app/ProcessEntry.hpp"

int main(int argc, char** argv) {
  if (chooseMode(argc, argv)) {
    return 1;  // the diagnostic modes arrive with the sound engine
  }
  return 0;
}
