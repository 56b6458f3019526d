#pragma once

#include "platform/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class DirectoryEdit;
class RadioGroup;

// File kinds of the spreadsheet exports.
enum TTipoArquivo : qint16 {
    taExcel = 1,       // Office Open XML, ".xlsx"
    taLibreOffice = 2, // OpenDocument, ".ods"
};

// What the export dialog hands to an exporter.
struct TOpcoesExportacao
{
    qint16 TipoArquivo = taExcel;
    QString Pasta;              // always ends in "/"
    bool AbrirDocumento = true; // open each written file with the system's program
};

// Asks, before a spreadsheet export, for the file kind, the folder and whether to
// open the written files.
class TfrmSelecionarExportacaoArquivo : public Form
{
    Q_OBJECT
public:
    explicit TfrmSelecionarExportacaoArquivo(QWidget *parent = nullptr);

    RadioGroup *rgTipoArquivo = nullptr;
    QLabel *Label1 = nullptr;
    DirectoryEdit *edPathFile = nullptr;
    QCheckBox *chkOpenDocumento = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The choices as the exporters read them after OK.
    TOpcoesExportacao Opcoes() const;

    void edPathFileAcceptDirectory(QString &value);
    void btnOkClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
};

// Shows the export dialog modally; true and the choices when it closed with OK,
// false (nothing to export) otherwise.
bool SelecionarExportacaoArquivo(TOpcoesExportacao &opcoes, QWidget *parent = nullptr);

// The user's Documents folder, ending in "/".
QString PastaPadraoExportacao();

// Runs an export while `janela` takes no input: `executar` adds each file to `gravados`
// once it is complete under its name, in the order written. Then tells the outcome:
// `sucesso`, or "Erro na exportação dos dados." with the reason; when the dialog asked for
// it, the files are handed to their programs (never inside the export's own event
// processing) and, after the outcome, one box names those no program took. A failed or
// stopped export hands over the files it completed. False when the export failed.
bool ExecutarExportacao(QWidget *janela, const TOpcoesExportacao &opcoes, const QString &sucesso,
                        const std::function<void(QStringList &gravados)> &executar);
// ".xlsx" for taExcel, ".ods" for any other kind.
QString ExtensaoArquivo(int tipoArquivo);
// Name of a report file: prefix, id, "-", the current date and time as
// "dd-mm-yyyy-hh-nn-ss", and the kind's extension ("lote-iatf-12-05-03-2024-14-07-09.xlsx").
QString NomeArquivoRelatorio(const QString &prefixo, qint64 id, int tipoArquivo);
// The same name inside a folder.
QString CaminhoArquivoRelatorio(const QString &pasta, const QString &prefixo, qint64 id, int tipoArquivo);
