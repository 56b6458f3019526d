#include "core/SelecionarExportacaoArquivo.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DirectoryEdit.h"
#include "platform/OpenDocument.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
QString withTrailingSlash(QString folder)
{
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSelecionarExportacaoArquivo::FormShow() { edPathFile->SetDirectory(PastaPadraoExportacao()); }

void TfrmSelecionarExportacaoArquivo::edPathFileAcceptDirectory(QString &value) { value = withTrailingSlash(value); }

void TfrmSelecionarExportacaoArquivo::btnOkClick() { SetModalResult(mrOk); }

void TfrmSelecionarExportacaoArquivo::btnCancelarClick() { SetModalResult(mrCancel); }

TOpcoesExportacao TfrmSelecionarExportacaoArquivo::Opcoes() const
{
    TOpcoesExportacao o;
    o.TipoArquivo = qint16(rgTipoArquivo->ItemIndex() + 1);
    o.Pasta = withTrailingSlash(edPathFile->Directory());
    o.AbrirDocumento = chkOpenDocumento->isChecked();
    return o;
}

bool SelecionarExportacaoArquivo(TOpcoesExportacao &opcoes, QWidget *parent)
{
    TfrmSelecionarExportacaoArquivo frmSelecionarExportacaoArquivo(parent);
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

void AbrirDocumentoExportado(const QString &arquivo)
{
    OpenDocument(arquivo, [arquivo] {
        Dialogs::WhenNoBoxOpen([arquivo] {
            Dialogs::Warning(QStringLiteral("O documento foi gravado, mas não há neste computador um programa que o "
                                            "abra:\r\r%1")
                                 .arg(QDir::toNativeSeparators(arquivo)));
        });
    });
}

QString ExtensaoArquivo(int tipoArquivo)
{
    return tipoArquivo == taExcel ? QStringLiteral(".xlsx") : QStringLiteral(".ods");
}

QString NomeArquivoRelatorio(const QString &prefixo, qint64 id, int tipoArquivo)
{
    return prefixo + QString::number(id) + QLatin1Char('-')
           + Clock::Now().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss")) + ExtensaoArquivo(tipoArquivo);
}

QString CaminhoArquivoRelatorio(const QString &pasta, const QString &prefixo, qint64 id, int tipoArquivo)
{
    return withTrailingSlash(pasta) + NomeArquivoRelatorio(prefixo, id, tipoArquivo);
}
