#include "iatf/lots/ValidadorOperacoesIatf.h"

#include "core/SqlLiterals.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <cmath>

namespace {
const QChar CR(13);

const QString kUploadPendente = QStringLiteral("* O Lote possui upload pendente.");
const QString kIatfGenerico = QStringLiteral("* O Lote já possui IATF Genérico.");
const QString kDgGenerico = QStringLiteral("* O Lote já possui DG Genérico.");

// Collects the lines of the failed rules, each ending in a carriage return.
struct Erros
{
    QString texto;
    void falha(bool falhou, const QString &linha)
    {
        if (falhou)
            texto += linha + CR;
    }
};
} // namespace

void TValidadorOperacoesIatf::Init()
{
    Query.Init();
    ResumoLote = TFields();
}

void TValidadorOperacoesIatf::Done()
{
    Query.Done();
}

int TValidadorOperacoesIatf::IdLote() const { return Inteiro(QStringLiteral("id_lote")); }

// The counts are text in the view: a value that is not a whole number stops the check.
int TValidadorOperacoesIatf::Inteiro(const QString &coluna) const
{
    const TField campo = ResumoLote.FieldByName(coluna);
    if (campo.IsNull())
        return 0;
    const QVariant &v = campo.Value();
    bool ok = false;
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

bool TValidadorOperacoesIatf::Consulta(const QString &sql)
{
    Query.SQL = sql;
    return Query.Count() > 0;
}

bool TValidadorOperacoesIatf::PossuiUploadPendente(const QString &NomeOperacao)
{
    return Consulta(QStringLiteral("SELECT * FROM tb_uploads_iatf WHERE (id_lote = %1 AND nome_operacao <> %2) ;")
                        .arg(IdLote())
                        .arg(SqlTextLiteral(NomeOperacao)));
}

bool TValidadorOperacoesIatf::PossuiIatfGenerico()
{
    return Consulta(QStringLiteral("SELECT * FROM tb_animais_iatf_generico WHERE id_lote = %1;").arg(IdLote()));
}

bool TValidadorOperacoesIatf::PossuiDgGenerico()
{
    return Consulta(QStringLiteral("SELECT * FROM tb_animais_dg_generico_iatf WHERE id_lote = %1;").arg(IdLote()));
}

bool TValidadorOperacoesIatf::Concluir(const QString &erros) const
{
    if (erros.isEmpty())
        return true;
    Dialogs::MessageDlg(erros, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
    return false;
}

bool TValidadorOperacoesIatf::ValidarIatf1()
{
    QString erros;
    if (Inteiro(QStringLiteral("qtd_dg1")) > 0)
        erros += QStringLiteral("* O Lote já possui DG1.") + CR;
    // A lot from the web service gets its IATF1 there, unless this computer made it from a pre-lot.
    if (Inteiro(QStringLiteral("origem_pre_lote")) != 1 && IdLote() >= 0)
        erros += QStringLiteral(" * Não é permitida a IATF1 para lotes importados.");
    return Concluir(erros);
}

// IATF2 to IATF5 differ only by the round numbers; IATF5 has no later round to close it.
QString TValidadorOperacoesIatf::RegrasIatf(int n)
{
    const QString nome = QStringLiteral("IATF%1").arg(n);
    Erros e;
    if (n < 5)
        e.falha(Inteiro(QStringLiteral("qtd_iatf%1").arg(n + 1)) > 0,
                QStringLiteral("* O Lote já possui IATF%1.").arg(n + 1));
    e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n)) > 0, QStringLiteral("* O Lote já possui DG%1.").arg(n));
    e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n - 1)) < 1,
            QStringLiteral("* O Lote ainda não possui DG%1.").arg(n - 1));
    e.falha(IdLote() < 1, QStringLiteral("* A %1 só é permitida para lotes importados.").arg(nome));
    e.falha(PossuiUploadPendente(nome), kUploadPendente);
    e.falha(PossuiIatfGenerico(), kIatfGenerico);
    e.falha(PossuiDgGenerico(), kDgGenerico);
    return e.texto;
}

bool TValidadorOperacoesIatf::ValidarIatf2() { return Concluir(RegrasIatf(2)); }
bool TValidadorOperacoesIatf::ValidarIatf3() { return Concluir(RegrasIatf(3)); }
bool TValidadorOperacoesIatf::ValidarIatf4() { return Concluir(RegrasIatf(4)); }
bool TValidadorOperacoesIatf::ValidarIatf5() { return Concluir(RegrasIatf(5)); }

bool TValidadorOperacoesIatf::ValidarDg1()
{
    Erros e;
    e.falha(Inteiro(QStringLiteral("qtd_dg2")) > 0, QStringLiteral("* O Lote já possui DG2."));
    e.falha(Inteiro(QStringLiteral("qtd_iatf2")) > 0, QStringLiteral("* O Lote já possui IATF2."));
    e.falha(IdLote() < 1, QStringLiteral("* O DG1 só é permitido para lotes importados."));
    e.falha(PossuiUploadPendente(QStringLiteral("DG1")), kUploadPendente);
    e.falha(PossuiIatfGenerico(), kIatfGenerico);
    e.falha(PossuiDgGenerico(), kDgGenerico);
    return Concluir(e.texto);
}

bool TValidadorOperacoesIatf::ValidarDg2()
{
    Erros e;
    e.falha(Inteiro(QStringLiteral("qtd_dg1")) < 1, QStringLiteral("* O Lote ainda não possui o DG1."));
    e.falha(Inteiro(QStringLiteral("qtd_dg3")) > 0, QStringLiteral("* O Lote já possui DG3."));
    e.falha(Inteiro(QStringLiteral("qtd_iatf3")) > 0, QStringLiteral("* O Lote já possui IATF3."));
    e.falha(IdLote() < 1, QStringLiteral("* O DG2 só é permitida paro lotes importados."));
    e.falha(PossuiUploadPendente(QStringLiteral("DG2")), kUploadPendente);
    e.falha(PossuiIatfGenerico(), kIatfGenerico);
    e.falha(PossuiDgGenerico(), kDgGenerico);
    return Concluir(e.texto);
}

// DG3 to DG5 differ only by the round numbers; DG5 has no later diagnosis to close it.
QString TValidadorOperacoesIatf::RegrasDg(int n)
{
    const QString nome = QStringLiteral("DG%1").arg(n);
    Erros e;
    if (n < 5)
        e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n + 1)) > 0, QStringLiteral("* O Lote já possui DG%1.").arg(n + 1));
    e.falha(Inteiro(QStringLiteral("qtd_dg%1").arg(n - 1)) < 1,
            QStringLiteral("* O Lote ainda não possui o DG%1.").arg(n - 1));
    e.falha(IdLote() < 1, QStringLiteral("* O %1 só é permitido para lotes importados.").arg(nome));
    e.falha(PossuiUploadPendente(nome), kUploadPendente);
    e.falha(PossuiIatfGenerico(), kIatfGenerico);
    e.falha(PossuiDgGenerico(), kDgGenerico);
    return e.texto;
}

bool TValidadorOperacoesIatf::ValidarDg3() { return Concluir(RegrasDg(3)); }
bool TValidadorOperacoesIatf::ValidarDg4() { return Concluir(RegrasDg(4)); }
bool TValidadorOperacoesIatf::ValidarDg5() { return Concluir(RegrasDg(5)); }
