/*
 * Downloads the animals of chosen IATF and TETF lots from the service and writes them into
 * tb_animais_conferencia, one lot per unit of work. Executar walks LotesIatf and then LotesTetf;
 * for each lot it looks up the farm, season and name in tb_downloads_conferencia. baixar then
 * issues the GET on the kind's path and hands the answer to importar. importar reads each element,
 * writes it through m_gravador's cached INSERT, and deletes the farm's rows of other seasons
 * before committing. The public Baixar and Importar pairs run a single lot of one kind without the
 * list lookup.
 */
#include "sync/DownloadAnimaisConferencia.h"

#include "core/ComandoPreparado.h"
#include "core/DataModuleMain.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"

#include <QSqlRecord>

// One kind of lot whose animals are loaded for checking.
struct TTipoConferencia
{
    // Written into the tipo_lote column of every inserted row and paired with the animal id as the
    // delete key, so one animal can hold an IATF row and a TETF row side by side.
    int tipoLote;        // 1 IATF, 2 TETF
    const char *caminho; // "/store/cargaAnimaisConferenciaIatf.php?id_lote="
    // Columns in the order Valores reads them and the INSERT names them; the first entry must be
    // id_animal, as importar takes valores.first() as the delete's animal id.
    TColunasDownload colunas;
};

namespace {
using R = TRender;

// id_lote is read from the member id_lote_iatf. This array's address also keys the cached INSERT
// in m_gravador, so each kind gets its own statement.
const TColunaDownload kAnimalIatf[] = {
    {"id_animal", R::Inteiro},
    {"id_lote", R::Inteiro, "id_lote_iatf"},
    {"id_fazenda", R::Inteiro},
    {"id_pessoa", R::Inteiro},
    {"id_estacao_monta", R::Inteiro},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
};

// Differs from the IATF list only by numero_registro and by reading id_lote from id_lote_tetf.
const TColunaDownload kAnimalTetf[] = {
    {"id_animal", R::Inteiro},
    {"id_lote", R::Inteiro, "id_lote_tetf"},
    {"id_fazenda", R::Inteiro},
    {"id_pessoa", R::Inteiro},
    {"id_estacao_monta", R::Inteiro},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"numero_registro", R::TextoLimpo},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
};

const TTipoConferencia kIatf{1, "/store/cargaAnimaisConferenciaIatf.php?id_lote=", kAnimalIatf};
const TTipoConferencia kTetf{2, "/store/cargaAnimaisConferenciaTetf.php?id_lote=", kAnimalTetf};
} // namespace

TDownloadAnimaisConferencia::TDownloadAnimaisConferencia() = default;
TDownloadAnimaisConferencia::~TDownloadAnimaisConferencia() = default;

void TDownloadAnimaisConferencia::Executar()
{
    // Input stays blocked for the whole run because importar pumps events through TRitmoDownload
    // while rows are written.
    const TInputBlocker semEntrada;
    // The first bar counts the lots of both kinds: 3 IATF and 2 TETF lots give a maximum of 5,
    // stepped once per lot in executar.
    if (frmProgress)
        frmProgress->SetOperationMax(int(LotesIatf.size() + LotesTetf.size()));
    executar(kIatf, LotesIatf);
    executar(kTetf, LotesTetf);
}

void TDownloadAnimaisConferencia::executar(const TTipoConferencia &tipo, const TArrayLotes &lotes)
{
    for (const qint32 id : lotes) {
        // The lot's farm, season and name come from its row in the list downloaded earlier; the
        // kind number tells apart an IATF and a TETF lot sharing an id.
        Query.SQL = QStringLiteral("SELECT * FROM tb_downloads_conferencia WHERE (id_lote = %1 AND tipo = %2) LIMIT 1;")
                        .arg(QString::number(id),
                             QString::number(tipo.tipoLote));
        Query.Open();
        const qint32 fazenda = Query.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
        const qint32 estacao = Query.FieldByName(QStringLiteral("id_estacao")).AsInteger();
        const QString nome = Query.FieldByName(QStringLiteral("nome_lote")).AsString();
        Query.Close();
        if (frmProgress)
            frmProgress->SetOperationCaption(QString::number(id) + QStringLiteral(" - ") + nome);
        // An exception here ends the loop, so later lots are not fetched, while lots already
        // committed keep their rows.
        baixar(tipo, id, fazenda, estacao);
        if (frmProgress)
            frmProgress->StepOperation();
    }
}

void TDownloadAnimaisConferencia::BaixarAnimaisIatf(qint32 idLote, qint32 idFazenda, qint32 idEstacao)
{
    baixar(kIatf, idLote, idFazenda, idEstacao);
}

void TDownloadAnimaisConferencia::BaixarAnimaisTetf(qint32 idLote, qint32 idFazenda, qint32 idEstacao)
{
    baixar(kTetf, idLote, idFazenda, idEstacao);
}

void TDownloadAnimaisConferencia::ImportarAnimaisIatf(const QJsonObject &resposta, qint32 idFazenda, qint32 idEstacao)
{
    importar(kIatf, resposta, idFazenda, idEstacao);
}

void TDownloadAnimaisConferencia::ImportarAnimaisTetf(const QJsonObject &resposta, qint32 idFazenda, qint32 idEstacao)
{
    importar(kTetf, resposta, idFazenda, idEstacao);
}

void TDownloadAnimaisConferencia::baixar(const TTipoConferencia &tipo, qint32 idLote, qint32 idFazenda, qint32 idEstacao)
{
    Requisicao.Init();
    Requisicao.Token = Token;
    // Lot 57 of the IATF kind requests /store/cargaAnimaisConferenciaIatf.php?id_lote=57.
    Requisicao.Path = QLatin1String(tipo.caminho) + QString::number(idLote);
    const QJsonObject resposta = Requisicao.Get();
    importar(tipo, resposta, idFazenda, idEstacao);
}

void TDownloadAnimaisConferencia::importar(const TTipoConferencia &tipo, const QJsonObject &resposta, qint32 idFazenda,
                                           qint32 idEstacao)
{
    // A null data leaves animais empty, yet the transaction below still runs the closing delete of
    // the farm's other seasons.
    const QJsonValue dados = RespostaDownload::Dados(resposta);
    QJsonArray animais;
    if (dados.isObject())
        animais = RespostaDownload::Lista(dados.toObject(), "animais", TLugar{"data"});

    TTransaction unidade;
    if (!animais.isEmpty() && frmProgress) {
        frmProgress->ResetSubOperation();
        frmProgress->SetSubOperationCaption(QStringLiteral("Importando animais"));
        frmProgress->SetSubOperationMax(int(animais.size()));
    }
    TComandoPreparado excluir(QStringLiteral("DELETE FROM tb_animais_conferencia WHERE(id_animal = ? AND tipo_lote = ?);"));
    TRitmoDownload ritmo;
    for (qsizetype i = 0; i < animais.size(); ++i) {
        const TLugar onde{"animais", i};
        const QJsonObject e = RespostaDownload::Elemento(animais, onde);
        // Read before the delete, so a malformed element raises before any row of its animal is
        // removed; round 1 takes every column, as all use the default rounds.
        const QVariantList valores = TGravadorDownload::Valores(e, tipo.colunas, 1, onde);
        // The same animal of the same kind of lot is replaced, never doubled.
        excluir.Executar({valores.first(), tipo.tipoLote});
        // tipo_lote is appended after the read values as a fixed column.
        m_gravador.InserirValores("tb_animais_conferencia", tipo.colunas, 1, valores, {{"tipo_lote", tipo.tipoLote}});
        ritmo.Passo(int(i + 1));
    }
    // The farm keeps the animals of the season listed last only.
    TComandoPreparado(QStringLiteral("DELETE FROM tb_animais_conferencia WHERE(id_fazenda = ? AND id_estacao_monta <> ?);"))
        .Executar({idFazenda, idEstacao});
    unidade.Commit();
    // Fim is called only when the second bar was set up above.
    if (!animais.isEmpty())
        ritmo.Fim(int(animais.size()));
}
