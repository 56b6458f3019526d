/*
 * Provides the export options dialog (file type, destination folder, whether to open the
 * documents) and the code that runs an export around it. ExecutarExportacao runs the caller's
 * writer under a busy window, turns a failure into a message, then either shows that message
 * directly or hands the written files to OpenDocument, whose answers are collected so that one
 * warning listing files no program opened appears only after the export's own message. Helpers
 * build the default folder and report file names, keeping every folder with a trailing slash.
 */
#include "core/SelecionarExportacaoArquivo.h"

#include "platform/BusyWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DirectoryEdit.h"
#include "platform/Exceptions.h"
#include "platform/OpenDocument.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>

namespace {
QString withTrailingSlash(QString folder)
{
    // An empty folder stays empty, so a path built from it is a bare file name; "/home/u/x"
    // becomes "/home/u/x/".
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

TfrmSelecionarExportacaoArquivo::TfrmSelecionarExportacaoArquivo(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSelecionarExportacaoArquivo"));
    setWindowTitle(QStringLiteral("Exportar dados"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    rgTipoArquivo = new RadioGroup(QStringLiteral("Tipo do Arquivo:"),
                                   {QStringLiteral("Excel"), QStringLiteral("LibreOffice/OpenOffice")}, 2, this);
    rgTipoArquivo->setObjectName(QStringLiteral("rgTipoArquivo"));
    rgTipoArquivo->setItemIndex(0);

    Label1 = new QLabel(QStringLiteral("Local:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edPathFile = new DirectoryEdit(this);
    edPathFile->setObjectName(QStringLiteral("edPathFile"));
    edPathFile->setMinimumWidth(360);
    edPathFile->OnAcceptDirectory = [this](QString &value) { edPathFileAcceptDirectory(value); };
    Label1->setBuddy(edPathFile);

    chkOpenDocumento = new QCheckBox(QStringLiteral("Abrir documento(s) após exportação"), this);
    chkOpenDocumento->setObjectName(QStringLiteral("chkOpenDocumento"));
    chkOpenDocumento->setChecked(true);
    chkOpenDocumento->setFocusPolicy(Qt::ClickFocus);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With no default button, Enter presses neither Ok nor Cancel.
    for (QPushButton *b : {btnOk, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this](bool) { btnOkClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgTipoArquivo);
    layout->addWidget(Label1);
    layout->addWidget(edPathFile);
    layout->addWidget(chkOpenDocumento);
    layout->addLayout(buttons);
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each showing starts from the default folder; a previous choice is not kept.
void TfrmSelecionarExportacaoArquivo::FormShow() { edPathFile->SetDirectory(PastaPadraoExportacao()); }

void TfrmSelecionarExportacaoArquivo::edPathFileAcceptDirectory(QString &value) { value = withTrailingSlash(value); }

void TfrmSelecionarExportacaoArquivo::btnOkClick() { SetModalResult(mrOk); }

void TfrmSelecionarExportacaoArquivo::btnCancelarClick() { SetModalResult(mrCancel); }

TOpcoesExportacao TfrmSelecionarExportacaoArquivo::Opcoes() const
{
    TOpcoesExportacao o;
    o.TipoArquivo = qint16(rgTipoArquivo->ItemIndex() + 1);
    // The slash is added again because a folder typed into the edit may lack it.
    o.Pasta = withTrailingSlash(edPathFile->Directory());
    o.AbrirDocumento = chkOpenDocumento->isChecked();
    return o;
}

bool SelecionarExportacaoArquivo(TOpcoesExportacao &opcoes, QWidget *parent)
{
    TfrmSelecionarExportacaoArquivo frmSelecionarExportacaoArquivo(parent);
    // A cancelled dialog leaves opcoes untouched.
    if (frmSelecionarExportacaoArquivo.ShowModal() != mrOk)
        return false;
    opcoes = frmSelecionarExportacaoArquivo.Opcoes();
    return true;
}

QString PastaPadraoExportacao()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A home without its documents folder exports to the home folder itself.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return withTrailingSlash(QDir::fromNativeSeparators(folder));
}

namespace {
// What the openers of one export have answered so far.
struct RespostasAbridores
{
    QStringList arquivos; // in the order they were written
    // Indexed like arquivos; an entry turns true when that file's opener reports nothing opened
    // it.
    QList<bool> semPrograma;
    int pendentes = 0;
    bool liberado = false; // the export's own message has been shown
    // Keeps the warning to one box even though every answer and the release all call
    // avisarSemPrograma.
    bool avisado = false;
};

// One box for every file no program took, once every opener has answered and the
// export's own message has been shown.
void avisarSemPrograma(RespostasAbridores &r)
{
    // Waits for all three: the export's message shown, no opener pending, and at least one file
    // unopened.
    if (!r.liberado || r.pendentes > 0 || !r.semPrograma.contains(true) || r.avisado)
        return;
    r.avisado = true;
    QStringList nativos;
    for (qsizetype i = 0; i < r.arquivos.size(); ++i)
        if (r.semPrograma[i])
            nativos << QDir::toNativeSeparators(r.arquivos[i]);
    const QString inicio =
        nativos.size() == 1
            ? QStringLiteral("O documento foi gravado, mas não há neste computador um programa que o abra:\r\r")
            : QStringLiteral("Os documentos foram gravados, mas não há neste computador um programa que os abra:\r\r");
    // The text is captured by value, so the box does not depend on the shared state still existing
    // when it appears.
    Dialogs::WhenNoBoxOpen([texto = inicio + nativos.join(QLatin1Char('\r'))] { Dialogs::Warning(texto); });
}

// Starts an opener for each file, shows the export's message, then lets the warning through.
void abrirDocumentos(const QStringList &arquivos, const std::function<void()> &mensagem)
{
    // Shared because the opener callbacks can run after this function returns; each callback holds
    // its own copy.
    auto respostas = std::make_shared<RespostasAbridores>();
    respostas->arquivos = arquivos;
    respostas->semPrograma = QList<bool>(arquivos.size(), false);
    respostas->pendentes = int(arquivos.size());
    for (qsizetype i = 0; i < arquivos.size(); ++i)
        OpenDocument(arquivos[i], [respostas, i](bool aberto) {
            // Answers can come in any order, so each callback writes to its own index; one that
            // answers at once is still held back because liberado is false.
            --respostas->pendentes;
            respostas->semPrograma[i] = !aberto;
            avisarSemPrograma(*respostas);
        });
    // Released only now, so the warning never comes before the export's own message.
    const auto liberar = qScopeGuard([&respostas] {
        respostas->liberado = true;
        avisarSemPrograma(*respostas);
    });
    mensagem();
}
} // namespace

// The stop case does not reach the return: Abort is called only after the completed files are
// handed over and no message is shown.
bool ExecutarExportacao(QWidget *janela, const TOpcoesExportacao &opcoes, const QString &sucesso,
                        const std::function<void(QStringList &gravados)> &executar)
{
    QStringList gravados;
    QString falha;
    bool interrompida = false;
    try {
        // The busy window ends with the try block, also on an exception, so no message appears
        // under it.
        const TBusyWindow ocupada(janela);
        executar(gravados);
    } catch (const EAbort &) {
        interrompida = true;
    } catch (const Exception &e) {
        falha = e.Message();
    } catch (const std::exception &e) {
        falha = QString::fromUtf8(e.what());
    }
    // Captures by reference and runs before this call returns, either directly or inside
    // abrirDocumentos.
    const auto mensagem = [&] {
        if (interrompida)
            return;
        if (falha.isEmpty())
            Dialogs::Information(sucesso);
        else
            Dialogs::Error(QStringLiteral("Erro na exportação dos dados.\r\r") + falha);
    };
    // A stopped export hands over only the files it completed: the one it was writing
    // never took its name.
    if (opcoes.AbrirDocumento)
        abrirDocumentos(gravados, mensagem);
    else
        mensagem();
    if (interrompida)
        Abort();
    return falha.isEmpty();
}

QString ExtensaoArquivo(int tipoArquivo)
{
    // Any value other than taExcel gives ".ods".
    return tipoArquivo == taExcel ? QStringLiteral(".xlsx") : QStringLiteral(".ods");
}

QString NomeArquivoRelatorio(const QString &prefixo, qint64 id, int tipoArquivo)
{
    // The name is the prefix, the id, a dash, the current time as
    // day-month-year-hour-minute-second, then the extension.
    return prefixo + QString::number(id) + QLatin1Char('-')
           + Clock::Now().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss")) + ExtensaoArquivo(tipoArquivo);
}

QString CaminhoArquivoRelatorio(const QString &pasta, const QString &prefixo, qint64 id, int tipoArquivo)
{
    // The folder gets its slash here, so a folder without one still yields a file inside it.
    return withTrailingSlash(pasta) + NomeArquivoRelatorio(prefixo, id, tipoArquivo);
}
