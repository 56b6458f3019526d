#include "iatf/lots/AnimalPreLoteIatf.h"

#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLocale>

namespace {
QString num(qint32 v) { return QString::number(v); }
QString txt(const QString &v) { return SqlTextLiteral(v); }
QString int_(qint32 v) { return SqlIntLiteral(v); }
QString float0(double v) { return SqlFloatLiteral(v, true); }

// The score as the accepted list writes it: shortest decimal text, a point.
QString textoEcc(double ecc)
{
    return QString::number(ecc, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char(','), QLatin1Char('.'));
}
} // namespace

qint32 TAnimalPreLoteIatf::ProximoId() { return ProximoIdAnimalIatf(Query); }

qint32 TAnimalPreLoteIatf::ProximaSequencia(qint32 IdLote)
{
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM tb_animais_pre_lote_iatf "
                               "WHERE id_lote = %1;")
                    .arg(IdLote);
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    return maior >= 1 ? maior + 1 : 1;
}

void TAnimalPreLoteIatf::Validar(const TRecordAnimalPreLoteIatf &r)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(r.id_lote == 0, "* É necessário informar o lote. ");
    regra(r.numero_animal.isEmpty(), "* É necessário informar o número do animal. ");
    regra(r.id_raca == 0, "* É necessário informar a raça do animal. ");
    regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal. ");
    regra(!IsEccValido(textoEcc(r.ecc)), "* O Ecc do animal é inválido. ");
    if (!msg.isEmpty())
        Raise(msg);
}

bool TAnimalPreLoteIatf::Duplicado(const QString &coluna, const QString &valor, const TRecordAnimalPreLoteIatf &r,
                                   const QString &pergunta)
{
    Query.SQL = QStringLiteral("SELECT * FROM tb_animais_pre_lote_iatf WHERE id_lote = %1 AND id_animal <> %2 "
                               "AND %3 = %4 LIMIT 1;")
                    .arg(num(r.id_lote), num(r.id_animal), coluna, txt(valor));
    Query.Open();
    const qint32 outro = Query.IsEmpty() ? 0 : Query.FieldByName(QStringLiteral("id_animal")).AsInteger();
    Query.Close();
    if (outro == 0)
        return false;
    return Dialogs::MessageDlg(pergunta, QStringLiteral("Aviso"), Dialogs::Icon::Warning, Dialogs::Yes | Dialogs::No,
                               Dialogs::No)
           != Dialogs::Yes;
}

bool TAnimalPreLoteIatf::NumeroDuplicado(const TRecordAnimalPreLoteIatf &r)
{
    return Duplicado(QStringLiteral("numero_animal"), r.numero_animal, r,
                     QStringLiteral("Número Duplicado\r\rJá existe um animal com este número no lote.\r\r"
                                    "Deseja prosseguir?"));
}

bool TAnimalPreLoteIatf::ChipDuplicado(const TRecordAnimalPreLoteIatf &r)
{
    if (r.numero_chip.isEmpty())
        return false;
    return Duplicado(QStringLiteral("numero_chip"), r.numero_chip, r,
                     QStringLiteral("Chip Duplicado\r\rJá existe um animal com este número de chip no lote.\r\r"
                                    "Deseja prosseguir?"));
}

qint32 TAnimalPreLoteIatf::Inserir(const TRecordAnimalPreLoteIatf &r)
{
    Validar(r);
    // The id taken and the row written go together: a failed insert leaves no gap.
    TTransaction unidade;
    const qint32 id = ProximoId();
    const qint32 sequencia = ProximaSequencia(r.id_lote);
    Query.SQL =
        QStringLiteral("INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, numero_chip, "
                       "numero_sisbov, id_raca, id_categoria_partos, ecc, peso_animal_kg, id_touro, presenca_bezerro, "
                       "suplemento_p4, vacina_reprodutiva, suplemento_gordura, suplemento_vitaminico, ciclicidade, "
                       "uso_implante, id_programa_fomento, id_experimento, id_tratamento, obs, data_hora_op, "
                       "sequencia) VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, ")
            .arg(num(id), num(r.id_lote), txt(r.numero_animal), txt(r.numero_chip), txt(r.numero_sisbov),
                 int_(r.id_raca), int_(r.id_categoria_partos), float0(r.ecc), float0(r.peso_animal_kg))
        + QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, ")
              .arg(int_(r.id_touro), num(r.presenca_bezerro), num(r.suplemento_p4), num(r.vacina_reprodutiva),
                   num(r.suplemento_gordura), num(r.suplemento_vitaminico), num(r.ciclicidade), num(r.uso_implante),
                   int_(r.id_programa_fomento))
        + QStringLiteral("%1, %2, %3, %4, %5);")
              .arg(int_(r.id_experimento), int_(r.id_tratamento), txt(r.obs), SqlDateTimeLiteral(r.data_hora_op),
                   num(sequencia));
    Query.ExecSQL();
    unidade.Commit();
    return id;
}

void TAnimalPreLoteIatf::Alterar(const TRecordAnimalPreLoteIatf &r)
{
    Validar(r);
    Query.SQL =
        QStringLiteral("UPDATE tb_animais_pre_lote_iatf SET numero_animal = %1, numero_chip = %2, numero_sisbov = %3, "
                       "id_raca = %4, id_categoria_partos = %5, ecc = %6, peso_animal_kg = %7, id_touro = %8, "
                       "presenca_bezerro = %9, ")
            .arg(txt(r.numero_animal), txt(r.numero_chip), txt(r.numero_sisbov), int_(r.id_raca),
                 int_(r.id_categoria_partos), float0(r.ecc), float0(r.peso_animal_kg), int_(r.id_touro),
                 num(r.presenca_bezerro))
        + QStringLiteral("suplemento_p4 = %1, vacina_reprodutiva = %2, suplemento_gordura = %3, "
                         "suplemento_vitaminico = %4, ciclicidade = %5, uso_implante = %6, id_programa_fomento = %7, "
                         "id_experimento = %8, id_tratamento = %9, ")
              .arg(num(r.suplemento_p4), num(r.vacina_reprodutiva), num(r.suplemento_gordura),
                   num(r.suplemento_vitaminico), num(r.ciclicidade), num(r.uso_implante), int_(r.id_programa_fomento),
                   int_(r.id_experimento), int_(r.id_tratamento))
        + QStringLiteral("obs = %1 WHERE id_animal = %2;").arg(txt(r.obs), num(r.id_animal));
    TTransaction unidade;
    Query.ExecSQL();
    unidade.Commit();
}

void TAnimalPreLoteIatf::GravarMemo(const TRecordMemoAnimalIatf &m)
{
    // The key row and its values go together.
    TTransaction unidade;
    Query.SQL = QStringLiteral("SELECT id_lote FROM tb_memo_pre_lote_iatf WHERE id_lote = %1 LIMIT 1;").arg(m.id_lote);
    if (Query.Count() == 0) {
        Query.SQL = QStringLiteral("INSERT INTO tb_memo_pre_lote_iatf(id_lote) VALUES(%1);").arg(m.id_lote);
        Query.ExecSQL();
    }
    Query.SQL = QStringLiteral("UPDATE tb_memo_pre_lote_iatf SET id_raca = %1, id_categoria_partos = %2, id_touro = %3, "
                               "id_experimento = %4, id_tratamento = %5, presenca_bezerro = %6, vacina_reprodutiva = %7, "
                               "suplemento_p4 = %8, suplemento_vitaminico = %9,")
                    .arg(int_(m.id_raca), int_(m.id_categoria_partos), int_(m.id_touro), int_(m.id_experimento),
                         int_(m.id_tratamento), num(m.presenca_bezerro), num(m.vacina_reprodutiva),
                         num(m.suplemento_p4), num(m.suplemento_vitaminico))
                + QStringLiteral("suplemento_gordura = %1, ciclicidade = %2, uso_implante = %3, open_conferencia = %4, "
                                 "conferencia_tipo_busca = %5, conferencia_tipo_base = %6 WHERE id_lote = %7;")
                      .arg(num(m.suplemento_gordura), num(m.ciclicidade), num(m.uso_implante),
                           num(m.open_conferencia), num(m.conferencia_tipo_busca), num(m.conferencia_tipo_base),
                           num(m.id_lote));
    Query.ExecSQL();
    unidade.Commit();
}

qint32 TAnimalPreLoteIatf::InserirComMemoria(const TRecordAnimalPreLoteIatf &Registro,
                                             const TRecordMemoAnimalIatf &Memoria)
{
    TTransaction unidade;
    const qint32 id = Inserir(Registro);
    GravarMemo(Memoria);
    unidade.Commit();
    return id;
}

TRecordAnimalPreLoteIatf TAnimalPreLoteIatf::Carregar(qint32 IdAnimal)
{
    TRecordAnimalPreLoteIatf r = AnimalPreLoteIatfVazio;
    Query.SQL = QStringLiteral("SELECT * FROM tb_animais_pre_lote_iatf WHERE id_animal = %1 LIMIT 1;").arg(IdAnimal);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        r.id_animal = f("id_animal").AsInteger();
        r.id_lote = f("id_lote").AsInteger();
        r.numero_animal = f("numero_animal").AsString();
        r.numero_chip = f("numero_chip").AsString();
        r.numero_sisbov = f("numero_sisbov").AsString();
        r.id_raca = f("id_raca").AsInteger();
        r.id_categoria_partos = f("id_categoria_partos").AsInteger();
        r.ecc = f("ecc").AsFloat();
        r.peso_animal_kg = f("peso_animal_kg").AsFloat();
        r.id_touro = f("id_touro").AsInteger();
        r.presenca_bezerro = f("presenca_bezerro").AsInteger();
        r.suplemento_p4 = f("suplemento_p4").AsInteger();
        r.vacina_reprodutiva = f("vacina_reprodutiva").AsInteger();
        r.suplemento_gordura = f("suplemento_gordura").AsInteger();
        r.suplemento_vitaminico = f("suplemento_vitaminico").AsInteger();
        r.ciclicidade = f("ciclicidade").AsInteger();
        r.uso_implante = f("uso_implante").AsInteger();
        r.id_programa_fomento = f("id_programa_fomento").AsInteger();
        r.id_experimento = f("id_experimento").AsInteger();
        r.id_tratamento = f("id_tratamento").AsInteger();
        r.obs = f("obs").AsString();
    }
    Query.Close();
    return r;
}

TRecordMemoAnimalIatf TAnimalPreLoteIatf::CarregarMemo(qint32 IdLote)
{
    TRecordMemoAnimalIatf m = MemoAnimalPreLoteIatfVazio;
    Query.SQL = QStringLiteral("SELECT * FROM tb_memo_pre_lote_iatf WHERE id_lote = %1 LIMIT 1;").arg(IdLote);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsInteger(); };
        m.id_lote = f("id_lote");
        m.id_raca = f("id_raca");
        m.id_categoria_partos = f("id_categoria_partos");
        m.id_touro = f("id_touro");
        m.id_experimento = f("id_experimento");
        m.id_tratamento = f("id_tratamento");
        m.presenca_bezerro = f("presenca_bezerro");
        m.vacina_reprodutiva = f("vacina_reprodutiva");
        m.suplemento_p4 = f("suplemento_p4");
        m.suplemento_vitaminico = f("suplemento_vitaminico");
        m.suplemento_gordura = f("suplemento_gordura");
        m.ciclicidade = f("ciclicidade");
        m.uso_implante = f("uso_implante");
        m.open_conferencia = f("open_conferencia");
        m.conferencia_tipo_busca = f("conferencia_tipo_busca");
        m.conferencia_tipo_base = f("conferencia_tipo_base");
    }
    Query.Close();
    return m;
}
