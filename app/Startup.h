#pragma once

class QApplication;

// The program entry: single instance, data modules, main window, event loop.
int RunMorvanta(int argc, char *argv[]);

// Everything after the application object; with runEventLoop false it returns
// once the main window is shown (tests). Returns the exit status.
int StartMorvanta(QApplication &app, bool runEventLoop = true);
// Frees what StartMorvanta created.
void StopMorvanta();
