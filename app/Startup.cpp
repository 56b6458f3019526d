/*
 * Starts and stops the program. StartMorvanta refuses a second instance, loads the toolkit
 * translation, creates the data modules and the main window, and then either runs the event loop
 * or returns after showing the window. StopMorvanta frees the same objects, main window first.
 */
#include "app/Startup.h"

#include "app/Main.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleMain.h"
#include "core/DataModuleUtils.h"
#include "core/SingleInstance.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <memory>

namespace {
std::unique_ptr<TSingleInstance> g_instance;
std::unique_ptr<QTranslator> g_translator;
} // namespace

int RunMorvanta(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("morvanta"));
    // StopMorvanta runs after every return, including the early ones with status 0 and 1.
    const int rc = StartMorvanta(app, true);
    StopMorvanta();
    return rc;
}

int StartMorvanta(QApplication &app, bool runEventLoop)
{
    g_instance = std::make_unique<TSingleInstance>();
    if (g_instance->AnotherIsRunning()) {
        g_instance.reset();
        Dialogs::MessageDlg(QStringLiteral("Uma versão do morvanta já está em execução."), QStringLiteral("Atenção"),
                            Dialogs::Icon::Warning, Dialogs::Ok);
        return 0;
    }

    // The toolkit's own texts (buttons, dialogs) in Brazilian Portuguese.
    g_translator = std::make_unique<QTranslator>();
    if (g_translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(g_translator.get());

    try {
        // A failing DataModuleCreate leaves dmMain set, and StopMorvanta deletes it.
        dmMain = new TdmMain(&app);
        dmMain->DataModuleCreate();
    } catch (const Exception &e) {
        Dialogs::Error(e.Message());
        return 1;
    }

    // The lookup modules touch no table until a window opens their lists.
    new TdmCombos(&app);
    new TdmInventario(&app);
    new TdmUtils(&app);

    auto *main = new TfrmMain();
    // The window deletes itself on close, and its destructor clears frmMain, so StopMorvanta's
    // delete frmMain then gets null.
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (runEventLoop) {
        // Full screen even where no window manager maximises it.
        main->resize(main->screen()->availableGeometry().size());
        main->showMaximized();
        return app.exec();
    }
    main->show();
    return 0;
}

// The main window is freed before the modules, and the modules in reverse order of creation; only
// dmMain is reset here.
void StopMorvanta()
{
    delete frmMain;
    delete dmUtils;
    delete dmInventario;
    delete dmCombos;
    delete dmMain;
    dmMain = nullptr;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator.get());
        g_translator.reset();
    }
    g_instance.reset();
}
