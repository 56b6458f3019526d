/*
 * Writes a kind's protocol onto each ticked animal of the round table chosen by TipoProtocolo and
 * queues each animal's upload. Executar checks the table and the kind's rules first, then calls
 * AtualizarAnimal once per id through ExecutarUnidadesPorRegistro, moving the shared progress bar
 * after each.
 */
#include "rounds/UpdateProtocoloAnimaisRodada.h"

#include "core/ComandoPreparado.h"
#include "core/UnidadesPorRegistro.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"

TUpdateProtocoloAnimaisRodada::TUpdateProtocoloAnimaisRodada(const TTipoAcoesRodada &tipo) : m_tipo(tipo) {}

TUpdateProtocoloAnimaisRodada::~TUpdateProtocoloAnimaisRodada() = default;

void TUpdateProtocoloAnimaisRodada::AtualizarAnimal(qint32 IdAnimal)
{
    const QString t = tabela();
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = ?;").arg(t, AtribuicoesAnimalProtocolo(ColunasProtocolo()));
    // The statement is rebuilt only when its text changes, so one prepared command serves the
    // whole run.
    if (!m_atualizar || m_atualizar->SQL() != sql)
        m_atualizar = std::make_unique<TComandoPreparado>(sql);
    m_atualizar->Executar({IdAnimal});
    RegistrarUploadAnimal(m_tipo.fila, t, IdAnimal);
}

void TUpdateProtocoloAnimaisRodada::Executar()
{
    const int total = int(IdsAnimais.size());
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }
    // The result is unused: the call is there to raise for a bad code before anything is written.
    tabela();
    ValidarProtocolo();
    ExecutarUnidadesPorRegistro(
        total, [this](int i) { AtualizarAnimal(IdsAnimais.at(i)); },
        [total](int feitos) {
            if (frmSimpleProgress) {
                frmSimpleProgress->SetPosition(feitos);
                frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(feitos), QString::number(total)));
            }
            ProcessMessages();
        });
}
