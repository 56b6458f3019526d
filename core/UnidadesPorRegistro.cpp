#include "core/UnidadesPorRegistro.h"

#include "core/DataModuleMain.h"
#include "platform/Exceptions.h"

void ExecutarUnidadesPorRegistro(int total, const std::function<void(int indice)> &unidade,
                                 const std::function<void(int feitos)> &depois)
{
    TTransaction execucao;
    for (int i = 0; i < total; ++i) {
        try {
            TTransaction registro;
            unidade(i);
            registro.Commit();
        } catch (const Exception &falha) {
            // The failed record is already rolled back; keep the ones before it.
            try {
                execucao.Commit();
            } catch (const Exception &commit) {
                // The engine ended the transaction: none of the records is stored.
                Raise(falha.Message() + QStringLiteral("\rNenhum registro foi gravado: ") + commit.Message());
            }
            throw;
        }
        if (depois)
            depois(i + 1);
    }
    execucao.Commit();
}
