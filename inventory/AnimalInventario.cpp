/*
 * Reads, checks and writes rows of tb_inventarios_animais for TAnimalInventario, all through one
 * shared Query member. Inserir and Alterar first run Validar. Inside a TTransaction they then
 * confirm the target inventory still exists, write the row, and store the farm's last retiro,
 * inventory, collector and responsible in tb_memo_inventarios before committing. valoresAnimal
 * gives the column values in one fixed order, which the placeholders of both statements follow.
 * The duplicate checks ask the user and return true when the save should stop.
 */
#include "inventory/AnimalInventario.h"

#include "breeding_stock/Cadastros.h"
#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "inventory/Inventario.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLocale>

namespace {
// The score as the default number format writes it, with a decimal point.
QString textoEcc(double ecc)
{
    // FloatingPointShortest gives the shortest text that reads back to the same double, for
    // example 3.5 as "3.5". Any comma is turned into a point before IsEccValido sees it.
    return QString::number(ecc, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The animal's columns from numero_animal to id_coletor, as insert and update write them.
QStringList valoresAnimal(const TRecordAnimalInventario &r)
{
    // This order fills %2 to %19 of the INSERT (after id_inventario at %1) and %1 to %18 of the
    // UPDATE. A column added here must be added to both statements at the same place.
    return {SqlTextLiteral(r.numero_animal),
            SqlTextLiteral(r.numero_chip),
            SqlTextLiteral(r.numero_sisbov),
            SqlIntLiteral(r.id_raca),
            SqlIntLiteral(r.id_categoria_partos),
            SqlFloatLiteral(r.ecc, true),
            SqlIntLiteral(r.sexo),
            SqlDateLiteral(r.data_nascimento),
            SqlTextLiteral(r.idade_meses),
            SqlIntLiteral(r.id_cor_animal),
            SqlFloatLiteral(r.peso_animal_kg, true),
            SqlIntLiteral(r.id_categoria_animal),
            SqlIntLiteral(r.id_tipo_animal),
            QString::number(r.presenca_bezerro),
            QString::number(r.escore_qualidade),
            SqlIntLiteral(r.id_retiro),
            SqlIntLiteral(r.id_responsavel),
            SqlIntLiteral(r.id_coletor)};
}
} // namespace

qint32 TAnimalInventario::ProximaSequencia(qint32 idInventario)
{
    // COALESCE turns an inventory with no animals into 0. For example, a highest sequence of 7
    // gives 8, and an empty inventory gives 1.
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM tb_inventarios_animais "
                               "WHERE id_inventario = %1;")
                    .arg(idInventario);
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    return maior < 1 ? 1 : maior + 1;
}

qint32 TAnimalInventario::IdFazendaInventario(qint32 idInventario)
{
    Query.SQL = QStringLiteral("SELECT id_fazenda FROM tb_inventarios WHERE id = %1;").arg(idInventario);
    Query.Open();
    const qint32 fazenda = Query.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
    Query.Close();
    return fazenda;
}

void TAnimalInventario::Validar(const TRecordAnimalInventario &r)
{
    // Each rule gets its failing condition and its message; all five are registered before
    // Verificar runs.
    TRegras regras;
    regras.regra(r.id_inventario == 0, "* É necessário informar o inventário de destino.");
    regras.regra(IsEmptyText(r.numero_animal), "* É necessário informar o número do animal.");
    regras.regra(!IsEccValido(textoEcc(r.ecc)), "* O Ecc do animal é inválido.");
    // Only codes 1 and 2 pass, so a form with no sex chosen fails here.
    regras.regra(r.sexo != 1 && r.sexo != 2, "* É necessário informar o sexo do animal.");
    regras.regra(IsEmptyText(r.idade_meses), "* É necessário informar a idade do animal.");
    regras.Verificar();
}

void TAnimalInventario::Inserir(const TRecordAnimalInventario &r)
{
    Validar(r);
    // Validar runs before the transaction, since it touches no table. Every query below runs
    // inside the transaction, up to Commit.
    TTransaction unidade;
    ExigirInventario(r.id_inventario);
    // The sequence is read inside the same transaction that writes it.
    const qint32 sequencia = ProximaSequencia(r.id_inventario);
    const qint32 fazenda = IdFazendaInventario(r.id_inventario);
    // One clock reading is split into the launch date and time, so the two always agree.
    const TDateTime agora = Clock::NowDT();
    Query.SQL = PreencherSql(
        QStringLiteral("INSERT INTO tb_inventarios_animais(id_inventario, numero_animal, numero_chip, numero_sisbov, "
                       "id_raca, id_categoria_partos, ecc, sexo, data_nascimento, idade_meses, id_cor_animal, "
                       "peso_animal_kg, id_categoria_animal, id_tipo_animal, presenca_bezerro, escore_qualidade, "
                       "id_retiro, id_responsavel, id_coletor, data_lancamento, hora_lancamento, obs, sequencia) "
                       "VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, "
                       "%19, %20, %21, %22, %23);"),
        QStringList{QString::number(r.id_inventario)} + valoresAnimal(r)
            + QStringList{SqlDateLiteral(agora.DateOnly()), SqlTimeLiteral(agora.TimeOnly()), SqlTextLiteral(r.obs),
                          QString::number(sequencia)});
    Query.ExecSQL();
    GravarMemoria(fazenda, r);
    unidade.Commit();
}

void TAnimalInventario::Alterar(const TRecordAnimalInventario &r)
{
    Validar(r);
    TTransaction unidade;
    ExigirInventario(r.id_inventario);
    const qint32 fazenda = IdFazendaInventario(r.id_inventario);
    // id_inventario, sequencia and the launch date and time are not in SET, so they keep their
    // inserted values.
    Query.SQL = PreencherSql(
        QStringLiteral("UPDATE tb_inventarios_animais SET numero_animal = %1, numero_chip = %2, numero_sisbov = %3, "
                       "id_raca =%4, id_categoria_partos = %5, ecc = %6, sexo = %7, data_nascimento = %8, "
                       "idade_meses = %9, id_cor_animal = %10, peso_animal_kg = %11, id_categoria_animal = %12, "
                       "id_tipo_animal = %13, presenca_bezerro = %14, escore_qualidade = %15, id_retiro = %16, "
                       "id_responsavel = %17, id_coletor = %18, obs = %19 WHERE id = %20;"),
        valoresAnimal(r) + QStringList{SqlTextLiteral(r.obs), QString::number(r.id)});
    Query.ExecSQL();
    GravarMemoria(fazenda, r);
    unidade.Commit();
}

void TAnimalInventario::ExigirInventario(qint32 idInventario)
{
    Query.SQL = QStringLiteral("SELECT id FROM tb_inventarios WHERE id = %1 LIMIT 1;").arg(idInventario);
    const bool existe = Query.Count() > 0;
    Query.Close();
    // Deleted or uploaded while the form was open: an animal saved now would be
    // an orphan that no list shows.
    if (!existe)
        Raise(QStringLiteral("* O inventário de destino não existe mais (foi excluído ou enviado)."));
}

void TAnimalInventario::GravarMemoria(qint32 idFazenda, const TRecordAnimalInventario &r)
{
    // INSERT OR REPLACE overwrites a conflicting row instead of failing. Each save therefore
    // leaves the latest choices that CarregarAnimalEntregue reads back for the farm.
    Query.SQL = QStringLiteral("INSERT OR REPLACE INTO tb_memo_inventarios(id_fazenda, id_retiro, id_inventario, "
                               "id_coletor, id_responsavel) VALUES(%1, %2, %3, %4, %5);")
                    .arg(QString::number(idFazenda), SqlIntLiteral(r.id_retiro), SqlIntLiteral(r.id_inventario),
                         SqlIntLiteral(r.id_coletor), SqlIntLiteral(r.id_responsavel));
    Query.ExecSQL();
}

TRecordAnimalInventario TAnimalInventario::Carregar(qint32 id)
{
    // With no matching row, the empty record comes back unchanged.
    TRecordAnimalInventario r = AnimalInventarioVazio;
    Query.SQL = QStringLiteral("SELECT * FROM tb_inventarios_animais WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto campo = [this](const char *nome) { return Query.FieldByName(QLatin1String(nome)); };
        r.id = campo("id").AsInteger();
        r.id_inventario = campo("id_inventario").AsInteger();
        r.numero_animal = campo("numero_animal").AsString();
        r.numero_chip = campo("numero_chip").AsString();
        r.numero_sisbov = campo("numero_sisbov").AsString();
        r.id_raca = campo("id_raca").AsInteger();
        r.id_categoria_partos = campo("id_categoria_partos").AsInteger();
        r.ecc = campo("ecc").AsFloat();
        r.sexo = campo("sexo").AsInteger();
        r.data_nascimento = campo("data_nascimento").AsDateTime();
        r.idade_meses = campo("idade_meses").AsString();
        r.id_cor_animal = campo("id_cor_animal").AsInteger();
        r.peso_animal_kg = campo("peso_animal_kg").AsFloat();
        r.id_categoria_animal = campo("id_categoria_animal").AsInteger();
        r.id_tipo_animal = campo("id_tipo_animal").AsInteger();
        r.presenca_bezerro = campo("presenca_bezerro").AsInteger();
        r.escore_qualidade = campo("escore_qualidade").AsInteger();
        r.id_retiro = campo("id_retiro").AsInteger();
        r.id_responsavel = campo("id_responsavel").AsInteger();
        r.id_coletor = campo("id_coletor").AsInteger();
        r.obs = campo("obs").AsString();
    }
    Query.Close();
    return r;
}

bool TAnimalInventario::Duplicado(const TRecordAnimalInventario &r, const char *coluna, const QString &valor,
                                  const char *pergunta)
{
    // Only the same inventory is searched, and the record's own id is excluded, so a change does
    // not match itself. A new record has id 0.
    Query.SQL = QStringLiteral("SELECT * FROM tb_inventarios_animais WHERE id_inventario = %1 AND id <> %2 AND %3 = %4 "
                               "LIMIT 1;")
                    .arg(QString::number(r.id_inventario), QString::number(r.id), QLatin1String(coluna),
                         SqlTextLiteral(valor));
    const bool existe = Query.Count() > 0;
    Query.Close();
    if (!existe)
        return false;
    // Returns true (stop) unless the user answers Yes; No is the default button.
    return Dialogs::MessageDlg(QString::fromUtf8(pergunta), QStringLiteral("Aviso"), Dialogs::Icon::Warning,
                               Dialogs::Yes | Dialogs::No, Dialogs::No)
           != Dialogs::Yes;
}

bool TAnimalInventario::VerificarNumeroDuplicado(const TRecordAnimalInventario &r)
{
    return Duplicado(r, "numero_animal", r.numero_animal,
                     "Número Duplicado\r\rJá existe um animal com este número no inventário.\r\rDeseja prosseguir?");
}

bool TAnimalInventario::VerificarChipDuplicado(const TRecordAnimalInventario &r)
{
    // An empty chip is never treated as a duplicate, so animals without chips never trigger the
    // question.
    if (IsEmptyText(r.numero_chip))
        return false;
    return Duplicado(r, "numero_chip", r.numero_chip,
                     "Chip Duplicado\r\rJá existe um animal com este número de chip no inventário.\r\rDeseja prosseguir?");
}
