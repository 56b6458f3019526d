/*
 * Looks up the tables of a round kind by phase code or protocol index. Each lookup has two forms:
 * a plain one that returns an empty string for an unknown key, and a demanding one that raises an
 * error naming that key instead.
 */
#include "rounds/AcoesRodada.h"

#include "platform/Exceptions.h"

namespace {
// Any index outside the list, negative ones included, gives an empty string rather than failing.
QString naLista(const QStringList &lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

// An empty table means the key maps to nothing; the message's %1 receives the code.
QString exigir(const QString &tabela, const QString &texto, int codigo)
{
    if (tabela.isEmpty())
        Raise(texto.arg(codigo));
    return tabela;
}
} // namespace

QString TTipoAcoesRodada::TabelaFase(int fase) const
{
    // The first entry with a matching code wins.
    for (const auto &[codigo, tabela] : fases)
        if (codigo == fase)
            return QLatin1String(tabela);
    return QString();
}

QString TTipoAcoesRodada::ExigirTabelaFase(int fase) const
{
    // The message is built in two steps: nome fills %1 and the literal "%1" fills %2, leaving a
    // placeholder that exigir fills with the phase; nome "IATF" and phase 7 give "Rodada de IATF
    // inválida: 7.".
    return exigir(TabelaFase(fase), QStringLiteral("Rodada de %1 inválida: %2.").arg(QLatin1String(nome), QStringLiteral("%1")),
                  fase);
}

QString TTipoAcoesRodada::TabelaProtocolo(int indice) const { return naLista(tabelasProtocolo, indice); }

QString TTipoAcoesRodada::ExigirTabelaProtocolo(int indice) const
{
    return exigir(TabelaProtocolo(indice), QStringLiteral("Tipo de protocolo inválido: %1."), indice);
}

QString TTipoAcoesRodada::TabelaAnimaisProtocolo(int indice) const { return naLista(tabelasAnimaisProtocolo, indice); }

QString TTipoAcoesRodada::ExigirTabelaAnimaisProtocolo(int indice) const
{
    return exigir(TabelaAnimaisProtocolo(indice), QStringLiteral("Tipo de protocolo inválido: %1."), indice);
}
