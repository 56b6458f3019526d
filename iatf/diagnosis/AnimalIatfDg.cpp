#include "iatf/diagnosis/AnimalIatfDg.h"

#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"

#include <QLatin1String>

#include <cmath>

namespace {
const int kGestacaoPadrao = 295;
const QChar kCR(u'\r');

double diasEntre(TDateTime a, TDateTime b) { return std::trunc(std::fabs(a - b)); }
} // namespace

const QStringList &CodigosDgPrenhez()
{
    static const QStringList codigos{QStringLiteral("PA"), QStringLiteral("PG"), QStringLiteral("PN"),
                                     QStringLiteral("SD"), QStringLiteral("VA"), QStringLiteral("VC"),
                                     QStringLiteral("VI"), QStringLiteral("VS")};
    return codigos;
}

const QStringList &TextosDgPrenhez()
{
    static const QStringList textos{
        QStringLiteral("R - Prenha Absorvendo"),   QStringLiteral("G - Prenha Gemelar"),
        QStringLiteral("P - Prenha Normal"),       QStringLiteral("0 - Sem Diagnóstico"),
        QStringLiteral("A - Vazia Anestro"),       QStringLiteral("C - Vazia Ciclando"),
        QStringLiteral("I - Vazia Inseminada"),    QStringLiteral("V - Vazia sem Avaliação")};
    return textos;
}

TAnimalIatfDg::TAnimalIatfDg(int rodada) : m_rodada(rodada)
{
    if (rodada < 1 || rodada > 5)
        Raise(QStringLiteral("Rodada de DG inválida: %1.").arg(rodada));
}

TAnimalIatfDg::~TAnimalIatfDg() = default;

TRecordAnimalDgIatf TAnimalIatfDg::Carregar(qint32 IdAnimal)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(visao()).arg(IdAnimal);
    Query.Open();
    TRecordAnimalDgIatf r;
    if (Query.IsEmpty()) {
        Query.Close();
        return r;
    }
    const TZeosQuery &q = Query;
    auto i = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsInteger(); };
    auto d = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsDateTime(); };
    auto f = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    auto t = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    r.id_animal = i("id_animal");
    r.id_lote = i("id_lote");
    r.numero_animal = t("numero_animal");
    r.numero_chip = t("numero_chip");
    r.numero_sisbov = t("numero_sisbov");
    r.id_raca = i("id_raca");
    r.nome_raca = t("nome_raca");
    r.id_categoria_partos = i("id_categoria_partos");
    r.data_dg = d("data_dg");
    r.dg_prenhez = t("dg_prenhez");
    r.nome_prenhez = t("nome_prenhez");
    if (m_rodada != 1) {
        r.dg_prenhez_anterior = t("dg_prenhez_anterior");
        r.nome_prenhez_anterior = t("nome_prenhez_anterior");
        r.origem_prenhez_anterior = t("origem_prenhez_anterior");
        r.dias_gestacao_anterior = i("dias_gestacao_anterior");
    }
    r.dias_inseminacao = i("dias_inseminacao");
    r.id_raca_touro = i("id_raca_touro");
    r.nome_touro = t("nome_touro");
    r.nome_raca_touro = t("nome_raca_touro");
    r.data_lib_touro = d("data_lib_touro");
    r.origem_animal = t("origem_animal");
    r.dias_gestacao = i("dias_gestacao");
    r.origem_prenhez = t("origem_prenhez");
    r.data_prev_parto = d("data_prev_parto");
    r.ecc_dg = f("ecc_dg");
    r.peso_animal_kg = f("peso_animal_kg");
    r.obs = t("obs");
    r.data_hora_op = d("data_hora_op");
    r.id_tecnico_us = i("id_tecnico_us");
    lerCamposProprios(Query, r);
    Query.Close();
    return r;
}

qint32 TAnimalIatfDg::DiasGestacaoCruzamento(qint32 IdRacaMacho, qint32 IdRacaFemea)
{
    Query.SQL = QStringLiteral("SELECT dias_gestacao FROM tb_cruzamentos WHERE (id_raca_macho = %1 AND id_raca_femea = %2) "
                               "LIMIT 1;")
                    .arg(IdRacaMacho)
                    .arg(IdRacaFemea);
    Query.Open();
    const qint32 dias = Query.IsEmpty() ? 0 : Query.FieldByName(QStringLiteral("dias_gestacao")).AsInteger();
    Query.Close();
    return dias > 0 ? dias : kGestacaoPadrao;
}

qint32 TAnimalIatfDg::duracaoGestacao(const TRecordAnimalDgIatf &r)
{
    if (r.id_raca_touro > 0 && r.id_raca > 0)
        return DiasGestacaoCruzamento(r.id_raca_touro, r.id_raca);
    return kGestacaoPadrao;
}

QString TAnimalIatfDg::tabela() const { return QStringLiteral("tb_dg%1").arg(m_rodada); }
QString TAnimalIatfDg::visao() const { return QStringLiteral("view_lista_dg%1").arg(m_rodada); }

TRecordDgAnterior TAnimalIatfDg::CarregarDgAnterior(qint32 IdAnimal)
{
    if (m_rodada < 2)
        return {};
    return carregarDg(m_rodada - 1, IdAnimal);
}

TRecordDgAnterior TAnimalIatfDg::carregarDg(int n, qint32 IdAnimal)
{
    TRecordDgAnterior a;
    if (n < 1 || n > 5)
        return a;
    Query.SQL = QStringLiteral("SELECT data_dg, origem_animal, origem_prenhez, dias_gestacao FROM tb_dg%1 "
                               "WHERE id_animal = %2 LIMIT 1;")
                    .arg(n)
                    .arg(IdAnimal);
    Query.Open();
    if (!Query.IsEmpty()) {
        a.data_dg = Query.FieldByName(QStringLiteral("data_dg")).AsDateTime();
        a.origem_animal = Query.FieldByName(QStringLiteral("origem_animal")).AsString();
        a.origem_prenhez = Query.FieldByName(QStringLiteral("origem_prenhez")).AsString();
        a.dias_gestacao = Query.FieldByName(QStringLiteral("dias_gestacao")).AsInteger();
    }
    Query.Close();
    return a;
}

bool TAnimalIatfDg::vazioSemInseminar(const TRecordAnimalDgIatf &r) const
{
    const int n = rodadaDoRegistro(r);
    if (n < 2 || !IsDgVazia(r.dg_prenhez_anterior))
        return false;
    if (r.origem_animal == QStringLiteral("IATF%1").arg(n))
        return false;
    // Rows downloaded from the service may name the round's insemination "RP"; DG5 has none.
    return !(n < 5 && r.origem_animal == QStringLiteral("RP%1").arg(n));
}

namespace {
QString linhaVazio(int n)
{
    return QStringLiteral("* O Animal está vázio no DG Anterior e não fez a IATF%1.").arg(n) + kCR;
}
} // namespace

void TAnimalIatfDg::CalcularPorDiagnostico(TRecordAnimalDgIatf &r)
{
    QString erro;
    r.dias_gestacao = 0;
    r.origem_prenhez.clear();
    r.data_prev_parto = TDateTime();
    if (!IsDgPrenha(r.dg_prenhez))
        return;
    const int n = rodadaDoRegistro(r);
    if (vazioSemInseminar(r))
        erro = linhaVazio(n);
    r.dias_gestacao = r.dias_inseminacao;
    r.origem_prenhez = r.origem_animal;
    r.data_prev_parto = r.data_dg + double(duracaoGestacao(r) - r.dias_gestacao);
    if (n > 1) {
        const TRecordDgAnterior ant = carregarDg(n - 1, r.id_animal);
        // A natural-service pregnancy goes on while the animal was not inseminated again.
        if (ant.origem_prenhez == QStringLiteral("TOURO") && r.origem_animal == ant.origem_animal) {
            r.origem_prenhez = QStringLiteral("TOURO");
            r.dias_gestacao = qint32(diasEntre(ant.data_dg, r.data_dg)) + ant.dias_gestacao;
            r.data_prev_parto = r.data_dg + double(kGestacaoPadrao - r.dias_gestacao);
        }
    }
    if (!erro.isEmpty())
        Raise(erro);
}

void TAnimalIatfDg::CalcularPorDiasGestacao(TRecordAnimalDgIatf &r)
{
    QString erro;
    r.dg_prenhez.clear();
    r.origem_prenhez.clear();
    r.data_prev_parto = TDateTime();
    const double janela = r.data_lib_touro.Value > 0 ? diasEntre(r.data_dg, r.data_lib_touro) : 0.0;
    if (r.dias_gestacao == r.dias_inseminacao) {
        r.origem_prenhez = r.origem_animal;
        r.dg_prenhez = QStringLiteral("PN");
        r.data_prev_parto = r.data_dg + double(duracaoGestacao(r) - r.dias_gestacao);
        if (vazioSemInseminar(r))
            erro = linhaVazio(rodadaDoRegistro(r));
    } else {
        const QString linha = QStringLiteral("* Gestação inválida. Verifique a data de cobertura.") + kCR;
        // DG1 states the fault once; the later rounds list each failed test.
        auto falha = [&] { erro = m_rodada == 1 ? linha : erro + linha; };
        if (!(janela > 20))
            falha();
        if (r.dias_gestacao >= 20 && r.dias_gestacao <= janela) {
            r.origem_prenhez = QStringLiteral("TOURO");
            r.dg_prenhez = QStringLiteral("PN");
            r.data_prev_parto = r.data_dg + double(kGestacaoPadrao - r.dias_gestacao);
        } else {
            falha();
        }
    }
    if (!erro.isEmpty())
        Raise(erro);
}

void TAnimalIatfDg::Validar(const TRecordAnimalDgIatf &r)
{
    QString erro;
    auto linha = [&erro](const QString &t) { erro += t + kCR; };
    if (!IsEccValido(QString::number(r.ecc_dg, 'g', 15)))
        linha(QStringLiteral("* O Ecc do animal é inválido."));
    // A code outside the diagnosis list is no diagnosis at all.
    if (!CodigosDgPrenhez().contains(r.dg_prenhez))
        linha(QStringLiteral("* É necessário informar o diagnóstico de prenhez."));
    if (IsDgPrenha(r.dg_prenhez)) {
        if (r.dias_gestacao > r.dias_inseminacao)
            linha(QStringLiteral("* Os dias de gestação estão superiores aos dias de inseminacão."));
        if (r.dias_gestacao <= 0)
            linha(QStringLiteral("* É necessário informar os dias de gestação."));
        if (r.dias_gestacao < 19)
            linha(QStringLiteral("* Gestação inferior a 19 dias."));
        if (r.dias_gestacao > 285)
            linha(QStringLiteral("* Gestação superior a 285 dias."));
    }
    if (!erro.isEmpty())
        Raise(erro);
}

void TAnimalIatfDg::Gravar(const TRecordAnimalDgIatf &r)
{
    Validar(r);
    // The diagnosis and its queue row stand or fall together: a diagnosis written
    // without its queue row would never be sent.
    TTransaction unidade;
    Query.SQL = QStringLiteral("UPDATE %1 SET dg_prenhez = %2, dias_gestacao = %3, origem_prenhez = %4, "
                               "data_prev_parto = %5, ecc_dg = %6, peso_animal_kg = %7, obs = %8, data_hora_op = %9, ")
                    .arg(tabela())
                    .arg(SqlTextLiteral(r.dg_prenhez), SqlIntLiteral(r.dias_gestacao), SqlTextLiteral(r.origem_prenhez),
                         SqlDateLiteral(r.data_prev_parto), SqlFloatLiteral(r.ecc_dg, true),
                         SqlFloatLiteral(r.peso_animal_kg, true), SqlTextLiteral(r.obs),
                         SqlDateTimeLiteral(r.data_hora_op))
                + QStringLiteral("id_tecnico_us = %1 WHERE id_animal = %2;")
                      .arg(SqlIntLiteral(r.id_tecnico_us))
                      .arg(r.id_animal);
    Query.ExecSQL();
    registrarFila(r);
    unidade.Commit();
}

void TAnimalIatfDg::RegistrarUploadPendente(qint32 IdLote)
{
    ::RegistrarUploadPendente(TFilaUpload::Iatf, IdLote, QStringLiteral("DG%1").arg(m_rodada));
}
