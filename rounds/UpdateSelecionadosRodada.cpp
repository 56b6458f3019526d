/*
 * Applies a kind's bulk change to the ticked animals of the round table named by Fase, one unit
 * per animal through ExecutarUnidadesPorRegistro. The kind's AlterarAnimal uses alterarColuna for
 * the round's own row. alterarRaca and alterarCategoriaPartos also set the alt_ flag there and
 * propagar the bare value to every table in tabelasDoAnimal. Statements are prepared once per
 * distinct text in m_comandos and reused for each animal.
 */
#include "rounds/UpdateSelecionadosRodada.h"

#include "core/ComandoPreparado.h"
#include "core/UnidadesPorRegistro.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"

TUpdateSelecionadosRodada::TUpdateSelecionadosRodada(const TTipoAcoesRodada &tipo) : m_tipo(tipo) {}

TUpdateSelecionadosRodada::~TUpdateSelecionadosRodada() = default;

QString TUpdateSelecionadosRodada::tabela() const { return m_tipo.ExigirTabelaFase(Fase); }

TComandoPreparado &TUpdateSelecionadosRodada::comando(const QString &sql)
{
    // The map creates an empty entry on the first lookup of a text, which is filled here; later
    // lookups reuse it.
    auto &c = m_comandos[sql];
    if (!c)
        c = std::make_unique<TComandoPreparado>(sql);
    return *c;
}

void TUpdateSelecionadosRodada::alterarColuna(const QString &atribuicao, const QVariant &valor, qint32 IdAnimal)
{
    // For example, a breed change runs "UPDATE <table> SET id_raca = ?, alt_raca = 1 WHERE
    // id_animal = ?;" with valor and IdAnimal bound to the two placeholders.
    comando(QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = ?;").arg(tabela(), atribuicao)).Executar({valor, IdAnimal});
}

void TUpdateSelecionadosRodada::propagar(const char *coluna, qint32 valor, qint32 IdAnimal)
{
    // The other tables get only the value, without the alt_ flag the round's own row receives.
    for (const QString &t : m_tipo.tabelasDoAnimal)
        comando(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id_animal = ?;").arg(t, QLatin1String(coluna)))
            .Executar({valor, IdAnimal});
}

void TUpdateSelecionadosRodada::alterarRaca(qint32 valor, qint32 IdAnimal)
{
    alterarColuna(QStringLiteral("id_raca = ?, alt_raca = 1"), valor, IdAnimal);
    propagar("id_raca", valor, IdAnimal);
}

void TUpdateSelecionadosRodada::alterarCategoriaPartos(qint32 valor, qint32 IdAnimal)
{
    alterarColuna(QStringLiteral("id_categoria_partos = ?, alt_categoria_partos = 1"), valor, IdAnimal);
    propagar("id_categoria_partos", valor, IdAnimal);
}

void TUpdateSelecionadosRodada::Executar()
{
    // The table is resolved first, so a bad Fase raises before the progress bar is set or anything
    // is written.
    const QString t = tabela();
    const int total = int(IdsAnimais.size());
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }
    const bool altera = TemAlteracao();
    ExecutarUnidadesPorRegistro(
        total,
        [this, &t, altera](int i) {
            // With no change at all, no animal is written or queued.
            if (!altera)
                return;
            const qint32 id = IdsAnimais.at(i);
            AlterarAnimal(id);
            // The round changed here is sent again (its alt_ flags mark a new breed
            // or category for the service): its queue row goes with the change.
            RegistrarUploadAnimal(m_tipo.fila, t, id);
        },
        [total](int feitos) {
            if (frmSimpleProgress) {
                frmSimpleProgress->SetPosition(feitos);
                frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(feitos), QString::number(total)));
            }
            ProcessMessages();
        });
}
