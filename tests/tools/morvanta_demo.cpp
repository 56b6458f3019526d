// Writes the demo database of the tests into a program folder, so that the
// program can be tried without the web service:
//   morvanta_demo <folder>   then   MORVANTA_HOME=<folder> morvanta
#include "platform/Exceptions.h"
#include "support/DemoData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args.at(1).isEmpty()) {
        err << "Uso: morvanta_demo <pasta do programa>\n";
        return 2;
    }
    const QString home = QDir(args.at(1)).absolutePath();
    const QString banco = QDir(home).filePath(QStringLiteral("database/morvanta.db3"));
    // Never over a database someone works with.
    if (QFileInfo::exists(banco)) {
        err << "Já existe um banco de dados em " << banco << ": escolha outra pasta ou apague-o antes.\n";
        return 1;
    }
    try {
        DemoData::CriarBanco(home);
        for (const char *pasta : {"uploads", "downloads"})
            if (!QDir(home).mkpath(QString::fromLatin1(pasta)))
                Raise(QStringLiteral("Não foi possível criar a pasta ") + QDir(home).filePath(QString::fromLatin1(pasta)));
    } catch (const Exception &e) {
        err << "Não foi possível criar o banco de demonstração: " << e.Message() << '\n';
        return 1;
    }
    QTextStream(stdout) << "Banco de demonstração criado em " << banco << "\n"
                        << "Para abrir o programa com ele: MORVANTA_HOME=" << home << ' '
                        << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("morvanta")) << '\n';
    return 0;
}
