/*
 * Creates the Qt application from the process arguments and returns 0.
 */
#include "core/Startup.h"

#include <QApplication>

int RunMorvanta(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return 0;
}
