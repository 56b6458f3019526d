#pragma once

// The program entry: single instance, data modules, main window, event loop.
int RunMorvanta(int argc, char *argv[]);
