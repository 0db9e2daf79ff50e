// Entry point of nodara-config.
#include "app/front_end.h"

int main(int argc, char** argv) { return nodara::runTool(argc, argv); }
