#pragma once

#include "platform/Form.h"

#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Consultar Atualizações": fetches the update manifest, lists its files,
// downloads them and hands over to the updater program.
class TfrmConsultarAtualizacoes : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultarAtualizacoes(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QLabel *lbVersao;
    QLabel *Label1;
    QTableWidget *ListFiles; // Arquivo, Versão, Download, Type (hidden)
    QPushButton *btnConsultar;
    QPushButton *btnBaixar;

    enum Column { colArquivo = 0, colVersao = 1, colDownload = 2, colType = 3 };

    void FormCreate();
    void btnConsultarClick();
    void btnBaixarClick();

    // "AtualizadorMorvanta" (".exe" on Windows) in the program folder.
    static QString UpdaterFileName();
    // Ends the program after the updater started; tests replace it (an empty hook restores the default).
    static void SetTerminateHook(std::function<void()> hook);

protected:
    bool FormCloseQuery() override; // not while a download runs

private:
    void BaixarArquivo(const QString &fileName);
    void AtualizarProgresso(qint64 bytes);
    void ExecutarAtualizador(const QString &program);

    QString FVersaoInstalada; // the installed version text
    qint64 FContentLength = 0;
    int FItemIndex = -1;
    bool m_downloading = false;
};
