/*
 * Writes one bulk change onto each ticked animal of a pre-lot. For every id in IdsAnimais,
 * AlterarAnimal issues one UPDATE per field of Registro that differs from its unchanged value. The
 * statements are prepared once per column and reused for every animal, and Executar moves the
 * shared progress bar as animals finish, when that window exists.
 */
#include "prelots/UpdateSelecionadosPreLote.h"

#include "core/ComandoPreparado.h"
#include "core/UnidadesPorRegistro.h"
#include "lots/TipoPreLote.h"
#include "platform/BusyWindow.h"

TUpdateSelecionadosPreLote::TUpdateSelecionadosPreLote(const TipoPreLote &tipo) : m_tabela(QLatin1String(tipo.tabelaAnimais))
{
}

TUpdateSelecionadosPreLote::~TUpdateSelecionadosPreLote() = default;

// The map is keyed by the whole SQL text, so each column's statement is prepared on first use and
// reused for the remaining animals.
void TUpdateSelecionadosPreLote::alterarColuna(const char *coluna, qint32 valor, qint32 IdAnimal)
{
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE id_animal = ?;").arg(m_tabela, QLatin1String(coluna));
    auto &c = m_comandos[sql];
    if (!c)
        c = std::make_unique<TComandoPreparado>(sql);
    c->Executar({valor, IdAnimal});
}

void TUpdateSelecionadosPreLote::AlterarAnimal(qint32 IdAnimal)
{
    const TRecordUpdateSelecionadosPreLote &r = Registro;
    const std::pair<const char *, qint32> ids[] = {{"id_raca", r.id_raca},
                                                   {"id_categoria_partos", r.id_categoria_partos},
                                                   {"id_touro", r.id_touro},
                                                   {"id_experimento", r.id_experimento},
                                                   {"id_tratamento", r.id_tratamento}};
    // Id fields are written only when non-zero, since 0 means left unchanged.
    for (const auto &[coluna, valor] : ids)
        if (valor != 0)
            alterarColuna(coluna, valor, IdAnimal);
    const std::pair<const char *, qint32> codigos[] = {{"ciclicidade", r.ciclicidade},
                                                       {"presenca_bezerro", r.presenca_bezerro},
                                                       {"suplemento_p4", r.suplemento_p4},
                                                       {"suplemento_gordura", r.suplemento_gordura},
                                                       {"vacina_reprodutiva", r.vacina_reprodutiva},
                                                       {"suplemento_vitaminico", r.suplemento_vitaminico},
                                                       {"uso_implante", r.uso_implante}};
    // Switches and codes are written when 0 or more. Here 0 is a real value, and only -1 leaves
    // the column alone.
    for (const auto &[coluna, valor] : codigos)
        if (valor >= 0)
            alterarColuna(coluna, valor, IdAnimal);
}

void TUpdateSelecionadosPreLote::Executar()
{
    const int total = int(IdsAnimais.size());
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }
    // The progress callback gets the count done. With 10 animals, after the third it sets the bar
    // to 3 and shows "3/10", then lets pending events run.
    ExecutarUnidadesPorRegistro(
        total, [this](int i) { AlterarAnimal(IdsAnimais.at(i)); },
        [total](int feitos) {
            if (frmSimpleProgress) {
                frmSimpleProgress->SetPosition(feitos);
                frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(feitos), QString::number(total)));
            }
            ProcessMessages();
        });
}
