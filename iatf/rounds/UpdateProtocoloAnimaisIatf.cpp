/*
 * Writes one IATF protocol onto each animal row of a round table: the round code picks the table,
 * the protocol becomes a SET list, and every animal gets a prepared UPDATE plus a pending-upload
 * mark, with progress shown per animal.
 */
#include "iatf/rounds/UpdateProtocoloAnimaisIatf.h"

#include "core/ComandoPreparado.h"
#include "core/UnidadesPorRegistro.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"

#include <QStringList>

TUpdateProtocoloAnimaisIatf::TUpdateProtocoloAnimaisIatf() = default;

TUpdateProtocoloAnimaisIatf::~TUpdateProtocoloAnimaisIatf() = default;

// Codes 0 to 5 index the table list, e.g. 5 gives tb_iatf_generico; any other code gives an empty
// name.
QString TUpdateProtocoloAnimaisIatf::NomeTabela() const
{
    static const char *const tabelas[] = {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_iatf_generico"};
    if (TipoProtocolo < 0 || TipoProtocolo > 5)
        return QString();
    return QLatin1String(tabelas[TipoProtocolo]);
}

QString TUpdateProtocoloAnimaisIatf::tabela() const
{
    const QString t = NomeTabela();
    // Raise turns the empty name into an error carrying the bad code.
    if (t.isEmpty())
        Raise(QStringLiteral("Tipo de protocolo inválido: %1.").arg(TipoProtocolo));
    return t;
}

void TUpdateProtocoloAnimaisIatf::Validar(const TRecordProtocoloIatf &protocolo)
{
    TProtocoloIatf regras;
    regras.Validar(protocolo);
}

QString TUpdateProtocoloAnimaisIatf::AtribuicoesAnimal(const TRecordProtocoloIatf &protocolo)
{
    static const QString prefixoProtocolo = QStringLiteral("id_produto_");
    QStringList atribuicoes;
    for (auto [coluna, valor] : ColunasProtocoloIatf(protocolo, QString::number(protocolo.uso_implante))) {
        // Animal rows name product columns without the id_ prefix: id_produto_X becomes produto_X.
        if (coluna.startsWith(prefixoProtocolo))
            coluna = QStringLiteral("produto_") + coluna.mid(prefixoProtocolo.size());
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    }
    return atribuicoes.join(QStringLiteral(", "));
}

void TUpdateProtocoloAnimaisIatf::AtualizarAnimal(qint32 IdAnimal)
{
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = ?;").arg(tabela(), AtribuicoesAnimal(Protocolo));
    // Protocol values are part of the SQL text and only the animal id is bound, so the command is
    // reused while the text is unchanged and rebuilt when table or protocol differ.
    if (!m_atualizar || m_atualizar->SQL() != sql)
        m_atualizar = std::make_unique<TComandoPreparado>(sql);
    m_atualizar->Executar({IdAnimal});
    RegistrarUploadAnimalIatf(tabela(), IdAnimal);
}

void TUpdateProtocoloAnimaisIatf::Executar()
{
    const int total = int(IdsAnimais.size());
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }
    // Validation runs before any row is written, so an invalid protocol changes nothing.
    Validar(Protocolo);
    ExecutarUnidadesPorRegistro(
        total, [this](int i) { AtualizarAnimal(IdsAnimais.at(i)); },
        [total](int feitos) {
            if (frmSimpleProgress) {
                frmSimpleProgress->SetPosition(feitos);
                frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(feitos).arg(total));
            }
            ProcessMessages();
        });
}
