/*
 * Checks whether round N or diagnosis N may be opened on one lot. It reads the lot's counts from
 * ResumoLote and runs three lookups on the kind's upload, generic-round and generic-diagnosis
 * tables. RegrasRodada and RegrasDg collect the text of every failed rule instead of stopping at
 * the first. ValidarRodada and ValidarDg pass that text to Concluir, which shows it in one error
 * box and refuses when it is not empty. ResumoLote must hold the summary row before any rule runs.
 * Every lookup reuses Query and replaces its SQL.
 */
#include "lots/ValidadorOperacoes.h"

#include "core/SqlLiterals.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <cmath>

namespace {
// Carriage return added after each failed rule's line, so the lines stack one under another in the
// error text.
const QChar CR(13);

// Collects the lines of the failed rules, each ending in a carriage return.
struct Erros
{
    QString texto;
    // The line text is built by the caller whether or not the rule failed, so every rule, lookups
    // included, is evaluated on each check.
    void falha(bool falhou, const QString &linha)
    {
        if (falhou)
            texto += linha + CR;
    }
};
} // namespace

void TValidadorOperacoes::Init()
{
    Query.Init();
    // Clears the previous lot's row; the caller must assign the new summary row before validating.
    ResumoLote = TFields();
}

void TValidadorOperacoes::Done() { Query.Done(); }

// The id goes through Inteiro too, so an id that is not a whole number stops the check.
int TValidadorOperacoes::IdLote() const { return Inteiro(QStringLiteral("id_lote")); }

// The counts are text in the view: a value that is not a whole number stops the check.
int TValidadorOperacoes::Inteiro(const QString &coluna) const
{
    const TField campo = ResumoLote.FieldByName(coluna);
    // A null count counts as 0, so a lot with no diagnosis rows yet fails every "ainda não possui"
    // rule.
    if (campo.IsNull())
        return 0;
    const QVariant &v = campo.Value();
    bool ok = false;
    // A double is accepted only when it is whole and fits in an int: 3.0 gives 3, while 3.5 or
    // 1e10 fall through to Raise. Text is trimmed first, so " 12 " gives 12 and "abc" is rejected.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 2147483647.0)
            return int(d);
    } else {
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    Raise(QStringLiteral("\"%1\" não é um valor inteiro válido.").arg(v.toString()));
}

bool TValidadorOperacoes::Consulta(const QString &sql)
{
    Query.SQL = sql;
    // True when the statement returns at least one row.
    return Query.Count() > 0;
}

bool TValidadorOperacoes::PossuiUploadPendente(const QString &NomeOperacao)
{
    // Only uploads queued under another operation name block the check; a queued upload of the
    // same operation, e.g. "IATF3" while validating IATF3, does not.
    return Consulta(QStringLiteral("SELECT * FROM %1 WHERE (id_lote = %2 AND nome_operacao <> %3) ;")
                        .arg(QLatin1String(m_tipo.tabelaUploads), QString::number(IdLote()),
                             SqlTextLiteral(NomeOperacao)));
}

bool TValidadorOperacoes::PossuiRodadaGenerica()
{
    return Consulta(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2;")
                        .arg(QLatin1String(m_tipo.tabelaGenerico), QString::number(IdLote())));
}

bool TValidadorOperacoes::PossuiDgGenerico()
{
    return Consulta(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2;")
                        .arg(QLatin1String(m_tipo.tabelaDgGenerico), QString::number(IdLote())));
}

bool TValidadorOperacoes::Concluir(const QString &erros) const
{
    // No failed rule: allowed without any dialog.
    if (erros.isEmpty())
        return true;
    Dialogs::MessageDlg(erros, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
    return false;
}

QString TValidadorOperacoes::RegrasRodada(int n)
{
    // The operation name, e.g. "IATF3" for round 3 of an IATF lot.
    const QString nome = QStringLiteral("%1%2").arg(QLatin1String(m_tipo.rodada), QString::number(n));
    // The first round checks only DG1 and where the lot came from. Its imported-lot rule passes
    // when origem_pre_lote is 1 or the id is negative.
    if (n == 1) {
        QString erros;
        if (Inteiro(QStringLiteral("qtd_dg1")) > 0)
            erros += QStringLiteral("* O Lote já possui DG1.") + CR;
        // A lot from the web service gets its first round there, unless this computer made it from a pre-lot.
        if (Inteiro(QStringLiteral("origem_pre_lote")) != 1 && IdLote() >= 0)
            erros += QStringLiteral(" * Não é permitida a %1 para lotes importados.").arg(nome);
        return erros;
    }
    // Count column template, e.g. "qtd_iatf%1", later filled with the next round's number.
    const QString qtdRodada = QStringLiteral("qtd_") + QString::fromLatin1(m_tipo.rodada).toLower() + QStringLiteral("%1");
    // The last round has no later round that could already exist.
    const bool ultima = n == m_tipo.rodadas;
    Erros e;
    if (!ultima)
        e.falha(Inteiro(qtdRodada.arg(n + 1)) > 0,
                QStringLiteral("* O Lote já possui %1%2.").arg(QLatin1String(m_tipo.rodada), QString::number(n + 1)));
    e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n)) > 0, QStringLiteral("* O Lote já possui DG%1.").arg(n));
    // Round N needs diagnosis N-1: round 3 fails while qtd_dg2 is below 1. The last round may use
    // the kind's own wording.
    e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n - 1)) < 1,
            ultima && m_tipo.textoUltimaSemDg ? QString::fromUtf8(m_tipo.textoUltimaSemDg)
                                              : QStringLiteral("* O Lote ainda não possui DG%1.").arg(n - 1));
    // Rounds after the first need a positive lot id.
    e.falha(IdLote() < 1, QStringLiteral("* A %1 só é permitida para lotes importados.").arg(nome));
    e.falha(PossuiUploadPendente(nome), QStringLiteral("* O Lote possui upload pendente."));
    e.falha(PossuiRodadaGenerica(), QString::fromUtf8(m_tipo.textoGenerico));
    e.falha(PossuiDgGenerico(), QStringLiteral("* O Lote já possui DG Genérico."));
    return e.texto;
}

// The diagnoses differ by the round numbers; DG1 and DG2 are also closed by the next
// round, the last diagnosis by nothing later.
QString TValidadorOperacoes::RegrasDg(int n)
{
    const QString nome = QStringLiteral("DG%1").arg(n);
    const QString rodada = QString::fromLatin1(m_tipo.rodada);
    Erros e;
    if (n == 1) {
        // DG1 is closed once DG2 or round 2 exists.
        e.falha(Inteiro(QStringLiteral("qtd_dg2")) > 0, QStringLiteral("* O Lote já possui DG2."));
        e.falha(Inteiro(QStringLiteral("qtd_%1%2").arg(rodada.toLower(), QString::number(2))) > 0,
                QStringLiteral("* O Lote já possui %1%2.").arg(rodada, QStringLiteral("2")));
    } else {
        // DG2 needs DG1 and is closed by round 3. DG3 and later need the previous diagnosis
        // instead. For IATF DG5: no DG6 check, only qtd_dg4 >= 1.
        if (n == 2)
            e.falha(Inteiro(QStringLiteral("qtd_dg1")) < 1, QStringLiteral("* O Lote ainda não possui o DG1."));
        if (n < m_tipo.rodadas)
            e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n + 1)) > 0,
                    QStringLiteral("* O Lote já possui DG%1.").arg(n + 1));
        if (n == 2)
            e.falha(Inteiro(QStringLiteral("qtd_%1%2").arg(rodada.toLower(), QString::number(3))) > 0,
                    QStringLiteral("* O Lote já possui %1%2.").arg(rodada, QStringLiteral("3")));
        else
            e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n - 1)) < 1,
                    QStringLiteral("* O Lote ainda não possui o DG%1.").arg(n - 1));
    }
    // Diagnoses need a positive lot id. DG2 may use the kind's own text for this rule.
    e.falha(IdLote() < 1, n == 2 && m_tipo.textoDg2Importados
                              ? QString::fromUtf8(m_tipo.textoDg2Importados)
                              : QStringLiteral("* O %1 só é permitido para lotes importados.").arg(nome));
    e.falha(PossuiUploadPendente(nome), QStringLiteral("* O Lote possui upload pendente."));
    e.falha(PossuiRodadaGenerica(), QString::fromUtf8(m_tipo.textoGenerico));
    e.falha(PossuiDgGenerico(), QStringLiteral("* O Lote já possui DG Genérico."));
    return e.texto;
}

bool TValidadorOperacoes::ValidarRodada(int rodada) { return Concluir(RegrasRodada(rodada)); }
bool TValidadorOperacoes::ValidarDg(int rodada) { return Concluir(RegrasDg(rodada)); }
