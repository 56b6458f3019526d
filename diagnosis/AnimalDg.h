#pragma once

#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "rounds/AnimalRodada.h"
#include "rounds/UploadsPendentes.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

// What the previous round says of the animal.
struct TRecordDgAnterior
{
    QString origem_prenhez;
    QString origem_animal;
    qint32 dias_gestacao = 0;
    TDateTime data_dg;
};

// Reads the current row of a diagnosis list by column name.
struct TLinhaDg
{
    const TZeosQuery &q;
    qint32 i(const char *c) const { return q.FieldByName(QLatin1String(c)).AsInteger(); }
    QString t(const char *c) const { return q.FieldByName(QLatin1String(c)).AsString(); }
    double f(const char *c) const { return q.FieldByName(QLatin1String(c)).AsFloat(); }
    // Rows downloaded from the service may carry a time part: a diagnosis day is a day.
    TDateTime dia(const char *c) const { return q.FieldByName(QLatin1String(c)).AsDateTime().DateOnly(); }
};

// The codes in the order the diagnosis combo shows them, and their texts: by the key
// typed for each ("R - Prenha Absorvendo"), or by the code ("PA - Prenha Absorvendo").
const QStringList &CodigosDgPrenhez();
const QStringList &TextosDgPrenhez();
const QStringList &TextosDgPrenhezPorCodigo();

// What the diagnosis rounds of one lot kind differ in; one row per kind
// (kDgIatf in iatf/diagnosis, kDgTetf in tetf/diagnosis).
struct TipoDiagnostico
{
    const char *tabela; // "tb_dg%1": the round's table
    const char *visao;  // "view_lista_dg%1"
    const char *rodada; // "IATF": the round that precedes each diagnosis
    // The name rows downloaded from the service may give that round ("RP"), not in the last one.
    const char *rodadaAlternativa;
    int rodadas;
    const TFilaUpload &fila;
    const char *textoDiasSuperiores; // "* Os dias de gestação estão superiores aos dias de inseminacão."
    const char *textoGestacaoCurta;  // "* Gestação inferior a 19 dias."
};

// The part of a diagnosis record that does not depend on the kind's record:
// the round, the previous round's row, the breed cross, the queue row.
class TAnimalDgBase
{
public:
    virtual ~TAnimalDgBase();
    TAnimalDgBase(const TAnimalDgBase &) = delete;
    TAnimalDgBase &operator=(const TAnimalDgBase &) = delete;

    int Rodada() const { return m_rodada; }

    qint32 DiasGestacaoCruzamento(qint32 IdRacaMacho, qint32 IdRacaFemea);
    // Not for DG1, which has no previous round.
    TRecordDgAnterior CarregarDgAnterior(qint32 IdAnimal);
    void RegistrarUploadPendente(qint32 IdLote);

protected:
    // For the generic diagnosis, whose round comes from each row (rodada 0).
    struct Generico {};
    TAnimalDgBase(const TipoDiagnostico &tipo, int rodada);
    TAnimalDgBase(const TipoDiagnostico &tipo, Generico) : m_tipo(tipo), m_rodada(0) {}

    virtual QString tabela() const;
    // The diagnosis table of round n of this kind ("tb_dg2", "tb_tedg2").
    QString tabelaDaRodada(int n) const;
    virtual QString visao() const;
    // The row of the animal in the kind's diagnosis round n.
    TRecordDgAnterior carregarDg(int n, qint32 IdAnimal);

    // The gestation length of a cross; the default unless both breeds are known.
    qint32 duracaoGestacao(qint32 racaMacho, qint32 racaFemea);
    // The animal was empty at the previous round and did not go through round n.
    bool vazioSemRodada(int n, const QString &dgAnterior, const QString &origemAnimal) const;
    QString linhaVazio(int n) const;
    // The diagnosis columns of the animal's row and the queue row: one unit.
    template <class Fila>
    void gravarLinha(const TColunasAnimal &colunas, qint32 idAnimal, Fila fila)
    {
        TTransaction unidade;
        atualizar(colunas, idAnimal);
        fila();
        unidade.Commit();
    }

    // Whole days between two dates, in either order.
    static double diasEntre(TDateTime a, TDateTime b);
    static constexpr qint32 GestacaoPadrao = kGestacaoPadrao;
    const TipoDiagnostico &m_tipo;
    TZeosQuery Query;

private:
    void atualizar(const TColunasAnimal &colunas, qint32 idAnimal);
    int m_rodada;
};

// Diagnosis record of one round of a lot kind: load an animal, work out its
// gestation, calving date and pregnancy origin, check and save it with the
// round's queue row. K names the kind's record and its own columns and rules:
//   Registro, Tipo(), DiasDaRodada(r) (gestation days of the round's own
//   pregnancy), RacaFemea(r) (dam breed of the cross), GestacaoCurta(r),
//   SemPrenhez(r) (what an empty diagnosis clears besides the shared fields),
//   ColunasExtras() (selected beside the view's row), LerCampos(q, r) and
//   ColunasDiagnostico(r) (what Gravar writes).
// One object serves one call.
template <class K>
class TAnimalDg : public TAnimalDgBase
{
public:
    using Registro = typename K::Registro;

    Registro Carregar(qint32 IdAnimal);
    void CalcularPorDiagnostico(Registro &r);
    void CalcularPorDiasGestacao(Registro &r);
    void Gravar(const Registro &r);
    void Validar(const Registro &r);

protected:
    explicit TAnimalDg(int rodada) : TAnimalDgBase(K::Tipo(), rodada) {}
    explicit TAnimalDg(Generico g) : TAnimalDgBase(K::Tipo(), g) {}

    // The round whose rules apply to the record (0: none of a round's rules).
    virtual int rodadaDoRegistro(const Registro &) const { return Rodada(); }
    // Reads the columns only the generic list has.
    virtual void lerCamposProprios(const TZeosQuery &, Registro &) {}
    virtual void registrarFila(const Registro &r) { RegistrarUploadPendente(r.id_lote); }

private:
    qint32 duracao(const Registro &r) { return duracaoGestacao(r.id_raca_touro, K::RacaFemea(r)); }
};

template <class K>
typename TAnimalDg<K>::Registro TAnimalDg<K>::Carregar(qint32 IdAnimal)
{
    Query.SQL =
        QStringLiteral("SELECT v.*%1 FROM %2 v WHERE v.id_animal = %3 LIMIT 1;")
                .arg(K::ColunasExtras(), visao(), QString::number(IdAnimal));
    Query.Open();
    Registro r;
    if (Query.IsEmpty()) {
        Query.Close();
        return r;
    }
    const TLinhaDg l{Query};
    r.id_animal = l.i("id_animal");
    r.id_lote = l.i("id_lote");
    r.numero_chip = l.t("numero_chip");
    r.numero_sisbov = l.t("numero_sisbov");
    r.id_raca = l.i("id_raca");
    r.id_categoria_partos = l.i("id_categoria_partos");
    r.data_dg = l.dia("data_dg");
    r.dg_prenhez = l.t("dg_prenhez");
    r.nome_prenhez = l.t("nome_prenhez");
    if (Rodada() != 1) {
        r.dg_prenhez_anterior = l.t("dg_prenhez_anterior");
        r.nome_prenhez_anterior = l.t("nome_prenhez_anterior");
        r.origem_prenhez_anterior = l.t("origem_prenhez_anterior");
        r.dias_gestacao_anterior = l.i("dias_gestacao_anterior");
    }
    r.id_raca_touro = l.i("id_raca_touro");
    r.nome_touro = l.t("nome_touro");
    r.nome_raca_touro = l.t("nome_raca_touro");
    r.data_lib_touro = l.dia("data_lib_touro");
    r.origem_animal = l.t("origem_animal");
    r.dias_gestacao = l.i("dias_gestacao");
    r.origem_prenhez = l.t("origem_prenhez");
    r.data_prev_parto = l.dia("data_prev_parto");
    r.ecc_dg = l.f("ecc_dg");
    r.obs = l.t("obs");
    r.data_hora_op = Query.FieldByName(QStringLiteral("data_hora_op")).AsDateTime();
    r.id_tecnico_us = l.i("id_tecnico_us");
    K::LerCampos(Query, r);
    lerCamposProprios(Query, r);
    Query.Close();
    return r;
}

template <class K>
void TAnimalDg<K>::CalcularPorDiagnostico(Registro &r)
{
    QString erro;
    r.dias_gestacao = 0;
    r.origem_prenhez.clear();
    r.data_prev_parto = TDateTime();
    if (!IsDgPrenha(r.dg_prenhez)) {
        K::SemPrenhez(r);
        return;
    }
    const int n = rodadaDoRegistro(r);
    if (vazioSemRodada(n, r.dg_prenhez_anterior, r.origem_animal))
        erro = linhaVazio(n);
    r.dias_gestacao = K::DiasDaRodada(r);
    r.origem_prenhez = r.origem_animal;
    r.data_prev_parto = r.data_dg + double(duracao(r) - r.dias_gestacao);
    if (n > 1) {
        const TRecordDgAnterior ant = carregarDg(n - 1, r.id_animal);
        // A natural-service pregnancy goes on while the animal did not go through the round again.
        if (ant.origem_prenhez == QStringLiteral("TOURO") && r.origem_animal == ant.origem_animal) {
            r.origem_prenhez = QStringLiteral("TOURO");
            r.dias_gestacao = qint32(diasEntre(ant.data_dg, r.data_dg)) + ant.dias_gestacao;
            r.data_prev_parto = r.data_dg + double(GestacaoPadrao - r.dias_gestacao);
        }
    }
    if (!erro.isEmpty())
        Raise(erro);
}

template <class K>
void TAnimalDg<K>::CalcularPorDiasGestacao(Registro &r)
{
    QString erro;
    r.dg_prenhez.clear();
    r.origem_prenhez.clear();
    r.data_prev_parto = TDateTime();
    const double janela = r.data_lib_touro.Value > 0 ? diasEntre(r.data_dg, r.data_lib_touro) : 0.0;
    if (r.dias_gestacao == K::DiasDaRodada(r)) {
        r.origem_prenhez = r.origem_animal;
        r.dg_prenhez = QStringLiteral("PN");
        r.data_prev_parto = r.data_dg + double(duracao(r) - r.dias_gestacao);
        const int n = rodadaDoRegistro(r);
        if (vazioSemRodada(n, r.dg_prenhez_anterior, r.origem_animal))
            erro = linhaVazio(n);
    } else {
        const QString linha = QStringLiteral("* Gestação inválida. Verifique a data de cobertura.\r");
        // DG1 states the fault once; the later rounds list each failed test.
        auto falha = [&] { erro = Rodada() == 1 ? linha : erro + linha; };
        if (!(janela > 20))
            falha();
        if (r.dias_gestacao >= 20 && r.dias_gestacao <= janela) {
            r.origem_prenhez = QStringLiteral("TOURO");
            r.dg_prenhez = QStringLiteral("PN");
            r.data_prev_parto = r.data_dg + double(GestacaoPadrao - r.dias_gestacao);
        } else {
            falha();
        }
    }
    if (!erro.isEmpty())
        Raise(erro);
}

template <class K>
void TAnimalDg<K>::Validar(const Registro &r)
{
    QString erro;
    auto linha = [&erro](const QString &t) { erro += t + QLatin1Char('\r'); };
    if (!IsEccValido(QString::number(r.ecc_dg, 'g', 15)))
        linha(QStringLiteral("* O Ecc do animal é inválido."));
    // A code outside the diagnosis list is no diagnosis at all.
    if (!CodigosDgPrenhez().contains(r.dg_prenhez))
        linha(QStringLiteral("* É necessário informar o diagnóstico de prenhez."));
    if (IsDgPrenha(r.dg_prenhez)) {
        if (r.dias_gestacao > K::DiasDaRodada(r))
            linha(QString::fromUtf8(m_tipo.textoDiasSuperiores));
        if (r.dias_gestacao <= 0)
            linha(QStringLiteral("* É necessário informar os dias de gestação."));
        if (K::GestacaoCurta(r))
            linha(QString::fromUtf8(m_tipo.textoGestacaoCurta));
        if (r.dias_gestacao > 285)
            linha(QStringLiteral("* Gestação superior a 285 dias."));
    }
    if (!erro.isEmpty())
        Raise(erro);
}

template <class K>
void TAnimalDg<K>::Gravar(const Registro &r)
{
    Validar(r);
    // A diagnosis written without its queue row would never be sent.
    gravarLinha(K::ColunasDiagnostico(r), r.id_animal, [&] { registrarFila(r); });
}
