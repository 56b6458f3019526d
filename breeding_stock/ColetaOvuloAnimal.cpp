/*
 * Stores the donor rows of an oocyte collection and keeps the collection's summary in step with
 * them. Insert and change validate the row, derive its totals from the counts and write it. Then,
 * in the same TTransaction, they call AtualizarSequencia, which renumbers all the collection's
 * rows and rewrites the header's means. Delete follows the same pattern after its DELETE. New rows
 * get local negative ids. Loading reads a view that adds the donor's name, RGD and breed for
 * display.
 */
#include "breeding_stock/ColetaOvuloAnimal.h"

#include "breeding_stock/Cadastros.h"
#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"

#include <QVector>

qint32 TColetaOvuloAnimal::ProximoId()
{
    return ProximoIdLocal(Query, "tb_coleta_ovulos_animais", "id_coleta");
}

void TColetaOvuloAnimal::Validar(const TRecordColetaOvuloAnimal &animal)
{
    TRegras regras;
    regras.regra(animal.id_doadora == 0, "* É necessário informar a doadora.");
    regras.regra(animal.id_categoria_partos == 0, "* É necessário informar a categoria de partos.");
    // 00:00:00 is the empty time.
    regras.regra(!(animal.hora_coleta.Value > 0), "* É necessário informar a hora da coleta.");
    // Bull 2 without bull 1 breaks the rule, and so does bull 3 without bull 2. For example, bulls
    // 1 and 3 with slot 2 empty fail the second test.
    regras.regra((animal.id_touro2 != 0 && animal.id_touro1 == 0) || (animal.id_touro3 != 0 && animal.id_touro2 == 0),
                 "* Os acasalamentos devem ser informados em ordem.");
    regras.Verificar();
}

void TColetaOvuloAnimal::CalcularTotais(TRecordColetaOvuloAnimal &animal)
{
    // Any totals passed in are overwritten. For example, g1 = 2, g2 = 3 and g3 = 1 give 6 viable;
    // with 4 desnudos and 1 ciex the total is 11.
    animal.qtd_viaveis = animal.g1 + animal.g2 + animal.g3;
    animal.qtd_total = animal.qtd_viaveis + animal.qtd_desnudos + animal.qtd_ciex;
}

void TColetaOvuloAnimal::Inserir(TRecordColetaOvuloAnimal &animal)
{
    Validar(animal);
    // Totals are computed before the write, so the stored row and the caller's record hold the
    // same sums.
    CalcularTotais(animal);
    // The unit is opened before the id is read, so the id, the insert and the renumbering commit
    // together. If any step raises, Commit is never reached.
    TTransaction unidade;
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_coleta_ovulos_animais(id, id_coleta, id_doadora, id_categoria_partos, "
                               "id_touro1, id_touro2, id_touro3, hora_coleta, g1, g2, g3, qtd_viaveis, qtd_desnudos, "
                               "qtd_ciex, qtd_total, dg_prenhez, obs) VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, "
                               "%11, %12, %13, %14, %15, %16, %17);")
                    .arg(QString::number(id), SqlIntLiteral(animal.id_coleta), SqlIntLiteral(animal.id_doadora),
                         SqlIntLiteral(animal.id_categoria_partos), SqlIntLiteral(animal.id_touro1),
                         SqlIntLiteral(animal.id_touro2), SqlIntLiteral(animal.id_touro3),
                         SqlTimeLiteral(animal.hora_coleta), SqlIntLiteral(animal.g1), SqlIntLiteral(animal.g2),
                         SqlIntLiteral(animal.g3), SqlIntLiteral(animal.qtd_viaveis),
                         SqlIntLiteral(animal.qtd_desnudos), SqlIntLiteral(animal.qtd_ciex),
                         SqlIntLiteral(animal.qtd_total), SqlTextLiteral(animal.dg_prenhez),
                         SqlTextLiteral(animal.obs));
    Query.ExecSQL();
    // Renumbers the collection named in the record, which is the one the new row was stored under.
    AtualizarSequencia(animal.id_coleta);
    unidade.Commit();
    // The id is set only after Commit, so a failed insert leaves animal.id at its previous value.
    animal.id = id;
}

void TColetaOvuloAnimal::Alterar(TRecordColetaOvuloAnimal &animal)
{
    // Only a local row that still exists passes; anything else raises before the rules are
    // checked.
    ExigirRegistroLocal(Query, "tb_coleta_ovulos_animais", animal.id);
    Validar(animal);
    CalcularTotais(animal);
    TTransaction unidade;
    Query.SQL = QStringLiteral("UPDATE tb_coleta_ovulos_animais SET id_doadora = %1, id_categoria_partos = %2, "
                               "id_touro1 = %3, id_touro2 = %4, id_touro3 = %5, hora_coleta = %6, g1 = %7, g2 = %8, "
                               "g3 = %9, qtd_viaveis = %10, qtd_desnudos = %11, qtd_ciex = %12, qtd_total = %13, "
                               "dg_prenhez = %14, obs = %15 WHERE id = %16;")
                    .arg(SqlIntLiteral(animal.id_doadora), SqlIntLiteral(animal.id_categoria_partos),
                         SqlIntLiteral(animal.id_touro1), SqlIntLiteral(animal.id_touro2),
                         SqlIntLiteral(animal.id_touro3), SqlTimeLiteral(animal.hora_coleta),
                         SqlIntLiteral(animal.g1), SqlIntLiteral(animal.g2), SqlIntLiteral(animal.g3),
                         SqlIntLiteral(animal.qtd_viaveis), SqlIntLiteral(animal.qtd_desnudos),
                         SqlIntLiteral(animal.qtd_ciex), SqlIntLiteral(animal.qtd_total),
                         SqlTextLiteral(animal.dg_prenhez), SqlTextLiteral(animal.obs), QString::number(animal.id));
    Query.ExecSQL();
    // The UPDATE does not touch id_coleta, so animal.id_coleta must name the row's stored
    // collection for the right rows to be renumbered.
    AtualizarSequencia(animal.id_coleta);
    unidade.Commit();
}

void TColetaOvuloAnimal::Excluir(qint32 id, qint32 idColeta)
{
    // Id 0 names no row; nothing is deleted or renumbered.
    if (id == 0)
        return;
    TTransaction unidade;
    Query.SQL = QStringLiteral("DELETE FROM tb_coleta_ovulos_animais WHERE id = %1;").arg(id);
    Query.ExecSQL();
    // The collection comes from the caller, not from the deleted row.
    AtualizarSequencia(idColeta);
    unidade.Commit();
}

void TColetaOvuloAnimal::AtualizarSequencia(qint32 idColeta)
{
    // Opens its own unit as well, so it can be called on its own. From Inserir, Alterar and
    // Excluir it runs inside their units.
    TTransaction unidade;
    // Rows with the same time are ordered by id, so the numbering does not change between runs.
    Query.SQL = QStringLiteral("SELECT id, qtd_viaveis, qtd_total FROM tb_coleta_ovulos_animais WHERE id_coleta = %1 "
                               "ORDER BY hora_coleta, id;")
                    .arg(idColeta);
    Query.Open();
    QVector<qint32> ids;
    double somaViaveis = 0;
    double somaTotal = 0;
    for (Query.First(); !Query.Eof(); Query.Next()) {
        ids << Query.FieldByName(QStringLiteral("id")).AsInteger();
        const double viaveis = Query.FieldByName(QStringLiteral("qtd_viaveis")).AsFloat();
        const double total = Query.FieldByName(QStringLiteral("qtd_total")).AsFloat();
        // Only positive counts are summed; a NULL or negative value adds nothing.
        if (viaveis > 0)
            somaViaveis += viaveis;
        if (total > 0)
            somaTotal += total;
    }
    Query.Close();
    // Numbers the rows 1 to n in the order read, with one UPDATE per row.
    for (int n = 0; n < ids.size(); ++n) {
        Query.SQL = QStringLiteral("UPDATE tb_coleta_ovulos_animais SET sequencia = %1 WHERE id = %2;")
                        .arg(QString::number(n + 1),
                             QString::number(ids[n]));
        Query.ExecSQL();
    }
    // Every row counts as a donor, also one with no counts.
    const int linhas = int(ids.size());
    // Example with 3 rows: totals 10, 0 and 5 and viable 4, 0 and 2 give a mean of 15/3 = 5, a
    // viable mean of 6/3 = 2 and 6/15*100 = 40 percent. With no rows, both sums stay 0, so all
    // three values are 0 and nothing is divided by zero.
    const double media = somaTotal > 0 ? somaTotal / linhas : 0;
    const double mediaViaveis = somaViaveis > 0 ? somaViaveis / linhas : 0;
    const double percentual = somaViaveis > 0 && somaTotal > 0 ? somaViaveis / somaTotal * 100 : 0;
    Query.SQL = QStringLiteral("UPDATE tb_coleta_ovulos SET qtd_media_doadora = %1, qtd_media_viaveis_doadora = %2, "
                               "perc_viaveis = %3 WHERE id = %4;")
                    .arg(SqlFloatLiteral(media), SqlFloatLiteral(mediaViaveis), SqlFloatLiteral(percentual),
                         QString::number(idColeta));
    Query.ExecSQL();
    unidade.Commit();
}

TRecordColetaOvuloAnimal TColetaOvuloAnimal::Carregar(qint32 id)
{
    // Starts from the empty record, so an id that is not found returns all defaults with id 0.
    TRecordColetaOvuloAnimal animal = ColetaOvuloAnimalVazia;
    auto campo = [this](const char *nome) { return Query.FieldByName(QLatin1String(nome)); };
    auto positivo = [&campo](const char *nome, qint32 &destino) {
        const qint32 v = campo(nome).AsInteger();
        if (v > 0)
            destino = v;
    };
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_coleta_ovulos_animais WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        animal.id = campo("id").AsInteger();
        animal.id_coleta = campo("id_coleta").AsInteger();
        animal.id_doadora = campo("id_doadora").AsInteger();
        animal.id_categoria_partos = campo("id_categoria_partos").AsInteger();
        // Bulls made here have negative ids.
        animal.id_touro1 = campo("id_touro1").AsInteger();
        animal.id_touro2 = campo("id_touro2").AsInteger();
        animal.id_touro3 = campo("id_touro3").AsInteger();
        const TDateTime hora = campo("hora_coleta").AsDateTime();
        // A NULL or 00:00:00 time leaves the empty time in place.
        if (hora.Value > 0)
            animal.hora_coleta = hora;
        // Counts are copied only when positive; any other value keeps the default 0.
        positivo("g1", animal.g1);
        positivo("g2", animal.g2);
        positivo("g3", animal.g3);
        positivo("qtd_viaveis", animal.qtd_viaveis);
        positivo("qtd_desnudos", animal.qtd_desnudos);
        positivo("qtd_ciex", animal.qtd_ciex);
        positivo("qtd_total", animal.qtd_total);
        animal.dg_prenhez = campo("dg_prenhez").AsString();
        animal.obs = campo("obs").AsString();
        animal.nome_doadora = campo("nome_doadora").AsString();
        animal.rgd = campo("rgd").AsString();
        animal.nome_raca_doadora = campo("nome_raca_doadora").AsString();
    }
    Query.Close();
    return animal;
}
