/*
 * Runs the update dialog: it shows the installed version, downloads a JSON manifest into an
 * emptied downloads folder, lists the files the manifest names and, on request, downloads each
 * file and starts the listed updater. A check empties the folder, fetches and saves the manifest,
 * then reads it back from disk and parses it. A download walks the table rows and writes each file
 * through QSaveFile, showing progress per row. It then copies the row typed "atualizador" into the
 * program folder and launches it. FormCloseQuery answers false while m_downloading is set, and a
 * disabled btnBaixar tells a check that a download is running.
 */
#include "core/ConsultarAtualizacoes.h"

#include "core/HttpClient.h"
#include "core/Utils.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// One hook is shared by every instance; when it is empty, ExecutarAtualizador quits the
// application instead.
std::function<void()> &terminateHook()
{
    static std::function<void()> hook;
    return hook;
}

// Disables a button for the life of an operation and enables it again on every path.
class ButtonOff
{
public:
    explicit ButtonOff(QPushButton *button) : m_button(button) { m_button->setEnabled(false); }
    ~ButtonOff() { m_button->setEnabled(true); }
    ButtonOff(const ButtonOff &) = delete;
    ButtonOff &operator=(const ButtonOff &) = delete;

private:
    QPushButton *m_button;
};

// Creates the folder when it is absent, then deletes everything in it, hidden and system entries
// included. A subfolder is removed with its contents, while a symbolic link is removed as a link,
// so its target is kept. Any failure raises and stops at that entry.
void emptyFolder(const QString &path)
{
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path))
        Raise(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(path)));
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entries) {
        const bool removed = (e.isDir() && !e.isSymLink()) ? QDir(e.absoluteFilePath()).removeRecursively()
                                                           : QFile::remove(e.absoluteFilePath());
        if (!removed)
            Raise(QStringLiteral("Não foi possível apagar %1.").arg(QDir::toNativeSeparators(e.absoluteFilePath())));
    }
}

// A status of 0 or a network error raises the request's own error text; any other non-2xx status
// raises with the number, so a 404 gives "Status Code = 404".
QByteArray fetch(const QUrl &url)
{
    QNetworkAccessManager http;
    const THttpAnswer answer = Http::Wait(http.get(Http::MakeRequest(url, 0)));
    if (answer.StatusCode == 0 || answer.Error != QNetworkReply::NoError)
        Raise(answer.ErrorText);
    if (!answer.Success2xx())
        Raise(QStringLiteral("Erro na requisição: Status Code = ") + QString::number(answer.StatusCode));
    return answer.Body;
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}
} // namespace

TfrmConsultarAtualizacoes::TfrmConsultarAtualizacoes(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConsultarAtualizacoes"));
    setWindowTitle(QStringLiteral("Consultar Atualizações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    GroupBox1 = new QGroupBox(QStringLiteral("Versão Atual:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lbVersao = new QLabel(GroupBox1);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    lbVersao->setAlignment(Qt::AlignCenter);
    QFont big = lbVersao->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lbVersao->setFont(big);
    (new QVBoxLayout(GroupBox1))->addWidget(lbVersao);

    Label1 = new QLabel(QStringLiteral("Arquivos disponíveis para a atualização"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // Four columns: the Type column stays hidden and only carries the manifest's type, used to
    // find the updater.
    ListFiles = new QTableWidget(0, 4, this);
    ListFiles->setObjectName(QStringLiteral("ListFiles"));
    ListFiles->setHorizontalHeaderLabels(
        {QStringLiteral("Arquivo"), QStringLiteral("Versão"), QStringLiteral("Download"), QStringLiteral("Type")});
    ListFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    ListFiles->setShowGrid(true);
    ListFiles->verticalHeader()->hide();
    ListFiles->setColumnWidth(colArquivo, 290);
    ListFiles->setColumnWidth(colVersao, 100);
    ListFiles->setColumnWidth(colDownload, 200);
    ListFiles->setColumnWidth(colType, 100);
    ListFiles->setColumnHidden(colType, true);
    // The minimum width is the three visible column widths plus room for the frame and scroll bar.
    ListFiles->setMinimumWidth(290 + 100 + 200 + 24);

    btnConsultar = new QPushButton(QStringLiteral("Consultar Atualizações"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnBaixar = new QPushButton(QStringLiteral("Baixar e Instalar"), this);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    for (QPushButton *b : {btnConsultar, btnBaixar}) {
        b->setFocusPolicy(Qt::ClickFocus); // not tab stops
        b->setAutoDefault(false);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnConsultar);
    buttons->addWidget(btnBaixar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Label1);
    layout->addWidget(ListFiles, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ConnectGuarded(btnConsultar, &QPushButton::clicked, this, [this](bool) { btnConsultarClick(); });
    ConnectGuarded(btnBaixar, &QPushButton::clicked, this, [this](bool) { btnBaixarClick(); });

    // Called last, after lbVersao exists, because it writes into that label.
    FormCreate();
}

QString TfrmConsultarAtualizacoes::UpdaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("AtualizadorMorvanta.exe");
#else
    return QStringLiteral("AtualizadorMorvanta");
#endif
}

void TfrmConsultarAtualizacoes::SetTerminateHook(std::function<void()> hook) { terminateHook() = std::move(hook); }

void TfrmConsultarAtualizacoes::FormCreate()
{
    // The installed version is cut to 10 characters, the same cut applied to the manifest's
    // version before the two are compared.
    FVersaoInstalada = InstalledVersion().left(10);
    lbVersao->setText(FVersaoInstalada);
}

// Refuses to close while the download loop is running, since that loop pumps events through
// processEvents.
bool TfrmConsultarAtualizacoes::FormCloseQuery() { return !m_downloading; }

void TfrmConsultarAtualizacoes::btnConsultarClick()
{
    if (!btnBaixar->isEnabled())
        return; // a download is running
    // ButtonOff re-enables the button when the handler leaves, whether by return or after a caught
    // error.
    ButtonOff off(btnConsultar);
    WaitCursor cursor;
    try {
        // Files from an earlier check are removed first, so the folder holds only this manifest
        // and the files about to be listed.
        emptyFolder(DownloadsDir());
        const QByteArray body = fetch(QUrl(VersionInfoUrl()));
        const QString saved = DownloadsDir() + VersionInfoFileName();
        {
            QSaveFile f(saved);
            if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size() || !f.commit())
                Raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(saved), f.errorString()));
        }
        // The manifest is parsed from the saved copy, not from the response body, so what is shown
        // is what the file holds.
        QFile f(saved);
        if (!f.open(QIODevice::ReadOnly))
            Raise(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(saved), f.errorString()));
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError)
            Raise(QStringLiteral("O arquivo de versão não é um JSON válido: ") + parseError.errorString());
        if (!doc.isObject())
            Raise(QStringLiteral("O arquivo de versão não é um objeto JSON."));
        const QJsonObject manifest = doc.object();
        const QString versao = manifest.value(QStringLiteral("versao")).toString().left(10);

        // Every listed name becomes a file in the downloads folder: plain names only.
        struct Row
        {
            QString name, type;
        };
        QList<Row> rows;
        // A missing or non-array files value gives no rows; a rejected name raises before the
        // table is touched, so the earlier list stays.
        for (const QJsonValue &v : manifest.value(QStringLiteral("files")).toArray()) {
            const QString name = v.toObject().value(QStringLiteral("name")).toString();
            if (!IsPlainFileName(name))
                Raise(QStringLiteral("Nome de arquivo inválido na lista de atualização: \"%1\".").arg(name));
            rows.append({name, v.toObject().value(QStringLiteral("type")).toString()});
        }

        // With no number in the version, no comparison is made and the files are listed without a
        // message. When CompareVersions gives 0 or less, the check ends with a notice and the old
        // list kept; otherwise the new version is announced and then listed.
        if (VersionHasNumber(versao)) {
            cursor.Restore();
            if (CompareVersions(versao, FVersaoInstalada) <= 0) {
                Dialogs::MessageDlg(QStringLiteral("Não foi encontrada nenhuma atualização!"), QStringLiteral("Aviso"),
                                    Dialogs::Icon::Information, Dialogs::Ok);
                return;
            }
            Dialogs::MessageDlg(QStringLiteral("Nova versão disponível: ") + versao, QStringLiteral("Nova Versão"),
                                Dialogs::Icon::Information, Dialogs::Ok);
        }

        // Every row shows the same manifest version and holds its starting progress text until its
        // download begins.
        ListFiles->setRowCount(0);
        for (const Row &r : rows) {
            const int i = ListFiles->rowCount();
            ListFiles->insertRow(i);
            ListFiles->setItem(i, colArquivo, cell(r.name));
            ListFiles->setItem(i, colVersao, cell(versao, Qt::AlignCenter));
            ListFiles->setItem(i, colDownload, cell(QStringLiteral("O%"), Qt::AlignCenter));
            ListFiles->setItem(i, colType, cell(r.type));
        }
    } catch (const Exception &e) {
        cursor.Restore();
        Dialogs::Error(QStringLiteral("Erro na consulta\r\r") + e.Message());
    }
}

void TfrmConsultarAtualizacoes::btnBaixarClick()
{
    // Does nothing when the list is empty or while another download has the button disabled.
    if (ListFiles->rowCount() == 0 || !btnBaixar->isEnabled())
        return;
    if (Dialogs::MessageDlg(QStringLiteral("Confirma baixar e instalar a nova versão?"), QStringLiteral("Confirme"),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;

    ButtonOff off(btnBaixar);
    WaitCursor cursor;
    bool failed = false;
    {
        m_downloading = true;
        // Clear resets m_downloading when the block ends, whichever path leaves it.
        struct Clear
        {
            bool &flag;
            ~Clear() { flag = false; }
        } clear{m_downloading};
        for (int row = 0; row < ListFiles->rowCount(); ++row) {
            FItemIndex = row;
            // Events other than user input are processed before and after each file, so the table
            // repaints and the selected row moves while the loop runs.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            try {
                BaixarArquivo(ListFiles->item(row, colArquivo)->text());
            } catch (const Exception &e) {
                // A failed file is reported and the loop goes on with the next one, but failed
                // then stops the install.
                failed = true;
                cursor.Restore();
                Dialogs::Error(QStringLiteral("Erro no download\r\r") + e.Message());
                cursor.Show();
            }
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (failed)
        return; // nothing is installed after a failed download

    QString updater;
    // Every listed file must exist in the downloads folder. The updater is the row whose hidden
    // type is "atualizador"; with several such rows the last one is used.
    for (int row = 0; row < ListFiles->rowCount(); ++row) {
        const QString name = ListFiles->item(row, colArquivo)->text();
        if (ListFiles->item(row, colType)->text() == QLatin1String("atualizador"))
            updater = name;
        if (!QFileInfo::exists(DownloadsDir() + name)) {
            cursor.Restore();
            Dialogs::Error(QStringLiteral("O arquivo ") + name + QStringLiteral(" não foi encontrado."));
            return;
        }
    }
    if (updater.isEmpty()) {
        cursor.Restore();
        Dialogs::MessageDlg(QStringLiteral("Download concluído. Nenhum atualizador foi listado; nada foi instalado."),
                            QStringLiteral("Aviso"), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }

    const QString installed = AppDir() + UpdaterFileName();
    // Any old updater in the program folder is removed first, because QFile::copy does not
    // overwrite an existing file.
    if (QFileInfo::exists(installed) && !QFile::remove(installed))
        Raise(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(QDir::toNativeSeparators(installed)));
    if (!QFile::copy(DownloadsDir() + updater, installed))
        Raise(QStringLiteral("Não foi possível copiar o atualizador para %1.").arg(QDir::toNativeSeparators(installed)));
    // Owner execute and read rights are added so the copy can be started on systems that use
    // permission bits.
    QFile::setPermissions(installed, QFile::permissions(installed) | QFile::ExeOwner | QFile::ReadOwner);
    ExecutarAtualizador(installed);
}

void TfrmConsultarAtualizacoes::BaixarArquivo(const QString &fileName)
{
    if (!IsPlainFileName(fileName))
        Raise(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(fileName));
    // The file name is percent-encoded and appended to the base address; the check above keeps it
    // a plain name, so the target stays inside the downloads folder.
    const QUrl address(UpdateBaseUrl() + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
    const QString target = DownloadsDir() + fileName;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Written beside the target and renamed only when complete: no partial file is left.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        Raise(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
    // Reset so a length from the previous file is not used for this file's first progress update.
    FContentLength = 0;
    // A failed answer's body is no download: its row gets back the text it had.
    QTableWidgetItem *progressItem = ListFiles->item(FItemIndex, colDownload);
    const QString progressBefore = progressItem ? progressItem->text() : QString();
    // On failure the partial write is discarded, the row gets its old text back and the error is
    // raised.
    auto failed = [&](const QString &message) {
        file.cancelWriting();
        if (progressItem)
            progressItem->setText(progressBefore);
        Raise(message);
    };
    QNetworkAccessManager http;
    const THttpAnswer answer = Http::Wait(http.get(Http::MakeRequest(address, 0)), &file,
                                          [this](qint64 received, qint64 total) {
                                              // Each progress report stores the announced total,
                                              // or 0 when it is unknown, before showing the bytes
                                              // received.
                                              FContentLength = total > 0 ? total : 0;
                                              AtualizarProgresso(received);
                                          });
    if (answer.StatusCode == 0 || answer.Error != QNetworkReply::NoError)
        failed(QStringLiteral("Arquivo %1: %2").arg(fileName, answer.ErrorText));
    if (!answer.Success2xx())
        failed(QStringLiteral("Arquivo %1: Status Code = %2").arg(fileName, QString::number(answer.StatusCode)));
    if (!file.commit())
        failed(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
    // After the commit, the final total and byte count from the answer set the row's last text.
    FContentLength = answer.ContentLength > 0 ? answer.ContentLength : 0;
    AtualizarProgresso(answer.Received);
}

void TfrmConsultarAtualizacoes::AtualizarProgresso(qint64 bytes)
{
    // Ignores an index outside the table, such as one left from rows that have since been
    // replaced.
    if (FItemIndex < 0 || FItemIndex >= ListFiles->rowCount())
        return;
    ListFiles->selectRow(FItemIndex);
    ListFiles->scrollToItem(ListFiles->item(FItemIndex, colArquivo));
    // Without an announced length there is nothing to divide by: show the bytes.
    const QString text = FContentLength > 0 ? QString::number(qRound64(double(bytes) * 100.0 / double(FContentLength))) + QLatin1Char('%')
                                            : QString::number(bytes) + QStringLiteral(" bytes");
    // For example, 512 of 2048 bytes gives qRound64(25.0) = 25 and the text "25%"; with no length,
    // 512 shows as "512 bytes".
    ListFiles->item(FItemIndex, colDownload)->setText(text);
}

// startDetached runs the updater with the argument -a in the program folder, outside this process,
// so it keeps running after the exit below.
void TfrmConsultarAtualizacoes::ExecutarAtualizador(const QString &program)
{
    // By absolute path, never through the search path.
    if (!QFileInfo(program).isAbsolute() || !QProcess::startDetached(program, {QStringLiteral("-a")}, AppDir()))
        Raise(QStringLiteral("Não foi possível iniciar o atualizador %1.").arg(QDir::toNativeSeparators(program)));
    // A set hook replaces the plain exit, so the code that set the hook decides how the program
    // ends.
    if (terminateHook())
        terminateHook()();
    else
        QCoreApplication::exit(0); // the updater replaces the program's files
}
