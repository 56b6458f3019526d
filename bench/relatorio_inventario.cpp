// Benchmark of the inventory report: one inventory of 50,000 animals (among 200
// small ones on several farms, so the planner chooses as for a user) written by
// TRelatorioInventarios as .xlsx and as .ods, beside libxlsxwriter in constant-memory
// mode writing the same cells of "Animais" and "Resumo" from one read of the same
// rows, the two alternating within each round. Peak memory of each kind, for the
// inventory's size and for four times it, is measured in a child process of its own.
// Usage: bench_relatorio_inventario [animals] [repetitions] (default 50000 5);
// run with QT_QPA_PLATFORM=offscreen.
#include "core/DataModuleMain.h"
#include "core/DataModuleUtils.h"
#include "inventory/RelatorioInventarios.h"
#include "support/DemoData.h"
#include "support/FreshDatabase.h"

#include "Medidas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

namespace {
// Id of the large inventory. The small inventories use ids 1 to 200, so it never collides with
// them.
constexpr int kAlvo = 1000; // the large inventory

// Fills a fresh database with reference rows and with 200 inventories of 50 animals each (10,000
// animals) on farms 10 and 11. It then adds inventory kAlvo with animais animals on farm 10.
// Parent and child processes both call it before measuring, so each reads a database of the same
// size.
void fixture(const FreshDatabase &fresh, int animais)
{
    QSqlDatabase db = fresh.db();
    DemoData::Referencias(db);
    Medidas::run(db, QStringLiteral(
        "INSERT INTO tb_inventarios_cores(id, nome_cor) VALUES(1, 'BRANCA'), (2, 'VERMELHA'), (3, 'PRETA');"));
    Medidas::run(db, QStringLiteral("INSERT INTO tb_inventarios_tipo_animais(id, nome_tipo_animal) VALUES(1, 'CRIA'), (2, 'RECRIA');"));
    // Category 3, TOURO, is the one animal() gives every male; females get 1 or 2 by the parity of
    // n.
    Medidas::run(db, QStringLiteral("INSERT INTO tb_inventarios_categoria_animais VALUES(1, 2, 'VACA', 1), (2, 1, 'NOVILHA', 1), "
                                    "(3, NULL, 'TOURO', 2);"));
    Medidas::run(db, QStringLiteral("INSERT INTO tb_inventarios_pessoas(id, nome_pessoa, es_responsavel, es_coletor) "
                                    "VALUES(1, 'ANA', 1, NULL), (2, 'RUI', NULL, 1);"));
    Medidas::run(db, QStringLiteral("INSERT INTO tb_inventarios_retiros(id, id_fazenda, nome_retiro) VALUES(1, 10, 'SUL'), "
                                    "(2, 10, 'NORTE'), (3, 11, 'OUTRA');"));
    // All inserts share one transaction and are committed together at the COMMIT below.
    Medidas::run(db, QStringLiteral("BEGIN"));
    QSqlQuery inv(db);
    inv.prepare(QStringLiteral("INSERT INTO tb_inventarios(id, id_fazenda, id_estacao_monta, nome_inventario) VALUES(?, ?, 1, ?)"));
    QSqlQuery ani(db);
    // There are nineteen placeholders, because id_responsavel, id_coletor and data_lancamento are
    // fixed in the SQL. animal() must bind exactly nineteen values in this column order.
    ani.prepare(QStringLiteral(
        "INSERT INTO tb_inventarios_animais(id_inventario, numero_animal, numero_chip, id_raca, id_categoria_partos, ecc, "
        "sexo, data_nascimento, idade_meses, id_cor_animal, peso_animal_kg, id_categoria_animal, id_tipo_animal, "
        "presenca_bezerro, escore_qualidade, id_retiro, id_responsavel, id_coletor, data_lancamento, hora_lancamento, obs, "
        "sequencia) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, '2025-05-20', ?, ?, ?)"));
    static const char *const idades[] = {" 0 - 4 ", "13 - 15", "25 - 36", "37 - 72", "+120"};
    // Binds one animal in the placeholder order of ani, with every value derived from n through
    // small moduli. Example n = 9: male (9 % 3 == 0), chip "98200000000009", no parity category,
    // ecc 2.25, category 3, no observation.
    auto animal = [&](int inventario, int n) {
        const int sexo = n % 3 == 0 ? 2 : 1;
        ani.addBindValue(inventario);
        ani.addBindValue(QString::number(100000 + n));
        // Every fourth animal (n % 4 == 0) has no chip, bound as a null QVariant.
        ani.addBindValue(n % 4 ? QVariant(QStringLiteral("98200%1").arg(n, 9, 10, QLatin1Char('0'))) : QVariant());
        ani.addBindValue(1 + n % 2);
        ani.addBindValue(sexo == 2 ? QVariant() : QVariant(1 + n % 3));
        ani.addBindValue((n % 21) * 0.25);
        ani.addBindValue(sexo);
        // Every fifth animal has no birth date. The others fall within 1,500 days from 2020-01-01,
        // stored as ISO text.
        ani.addBindValue(n % 5 ? QVariant(QDate(2020, 1, 1).addDays(n % 1500).toString(Qt::ISODate)) : QVariant());
        ani.addBindValue(QString::fromLatin1(idades[n % 5]));
        ani.addBindValue(1 + n % 3);
        ani.addBindValue(250 + (n % 300) * 1.5);
        ani.addBindValue(sexo == 2 ? 3 : 1 + n % 2);
        ani.addBindValue(1 + n % 2);
        ani.addBindValue(n % 2);
        ani.addBindValue(n % 6);
        ani.addBindValue(1 + n % 2);
        // Launch times run upward from 08:00:00 by n seconds and wrap after 36,000 seconds (ten
        // hours).
        ani.addBindValue(QTime(8, 0).addSecs(n % 36000).toString(QStringLiteral("hh:mm:ss")));
        // Every seventh animal gets an observation with an accent, an ampersand and angle
        // brackets, which the writers must escape.
        ani.addBindValue(n % 7 ? QVariant() : QVariant(QStringLiteral("Observação nº %1 & <nota>").arg(n)));
        // sequencia is n + 1, the first key of the ORDER BY in the direct read.
        ani.addBindValue(n + 1);
        if (!ani.exec())
            qFatal("fixture animal");
    };
    // Small inventories alternate between farms 10 and 11 by the parity of their id.
    for (int i = 1; i <= 200; ++i) {
        inv.addBindValue(i);
        inv.addBindValue(i % 2 ? 10 : 11);
        inv.addBindValue(QStringLiteral("INVENTÁRIO %1").arg(i));
        if (!inv.exec())
            qFatal("fixture inventory");
        for (int n = 0; n < 50; ++n)
            animal(i, n);
    }
    inv.addBindValue(kAlvo);
    inv.addBindValue(10);
    inv.addBindValue(QStringLiteral("CONTAGEM GERAL"));
    if (!inv.exec())
        qFatal("fixture inventory");
    for (int n = 0; n < animais; ++n)
        animal(kAlvo, n);
    Medidas::run(db, QStringLiteral("COMMIT"));
    // Statistics are gathered after the load, so queries are planned against the full tables.
    Medidas::run(db, QStringLiteral("ANALYZE"));
}

// Runs the report for the single large inventory. Type 1 gives .xlsx and 2 gives .ods, as main
// calls it, and Pasta gets a trailing slash.
void pelaClasse(const QString &pasta, int tipo)
{
    TRelatorioInventarios r;
    r.Lotes = {kAlvo};
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta + u'/';
    r.Executar();
}

// The same cells written straight with libxlsxwriter from one read of the rows.
void direto(QSqlDatabase db, const QString &arquivo)
{
    // In constant_memory mode libxlsxwriter writes a row out once a later row begins. Each sheet
    // below is therefore filled strictly top to bottom, never returning to an earlier row.
    lxw_workbook_options opcoes = {};
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
    // Creates an Arial 8 format, stores it through f and also returns it, so a format_set_ call
    // can take it in the same statement.
    auto fmt = [wb](lxw_format **f) {
        *f = workbook_add_format(wb);
        format_set_font_name(*f, "Arial");
        format_set_font_size(*f, 8);
        return *f;
    };
    lxw_format *plain, *centre, *right2, *date, *time, *header, *title;
    fmt(&plain);
    format_set_align(fmt(&centre), LXW_ALIGN_CENTER);
    format_set_align(fmt(&right2), LXW_ALIGN_RIGHT);
    format_set_num_format(right2, "###,##0.00");
    format_set_align(fmt(&date), LXW_ALIGN_CENTER);
    format_set_num_format(date, "dd/mm/yyyy");
    format_set_align(fmt(&time), LXW_ALIGN_CENTER);
    format_set_num_format(time, "hh:mm:ss");
    format_set_border(fmt(&header), LXW_BORDER_THIN);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0xD3D3D3);
    format_set_align(fmt(&title), LXW_ALIGN_CENTER);

    lxw_worksheet *ws = workbook_add_worksheet(wb, "Animais");
    QSqlQuery q(db);
    // A forward-only query lets the driver drop rows once they are read.
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = %1").arg(kAlvo));
    // The inventory's single row supplies its name for the title.
    q.next();
    const QByteArray t1 = ("Lote: [ " + q.value(QStringLiteral("nome_inventario")).toString() + " ]").toUtf8();
    // The title is merged over columns 0 to 19 in each of rows 0, 1 and 2, before the header in
    // row 3, so rows keep ascending order.
    for (int r = 0; r < 3; ++r)
        worksheet_merge_range(ws, lxw_row_t(r), 0, lxw_row_t(r), 19, t1.constData(), title);
    // Sheet column c shows view field campos[c], and the branches below choose formats by these
    // positions. The list and those indices must change together.
    static const char *const campos[20] = {"numero_animal", "numero_chip", "nome_sexo", "nome_raca", "nome_cor",
                                           "data_nascimento", "idade_meses", "ecc", "peso_animal_kg",
                                           "nome_categoria_partos", "escore_qualidade", "presenca_bezerro",
                                           "nome_categoria_animal", "nome_tipo_animal", "obs", "data_lancamento",
                                           "hora_lancamento", "nome_retiro", "nome_responsavel", "nome_coletor"};
    for (int c = 0; c < 20; ++c) {
        worksheet_write_string(ws, 3, lxw_col_t(c), campos[c], header);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 20, nullptr);
    }
    q.exec(QStringLiteral("SELECT * FROM view_lista_inventarios_animais WHERE id_inventario = %1 ORDER BY sequencia, id")
               .arg(kAlvo));
    // Column positions are looked up by name once rather than per row, and indexOf gives -1 for a
    // name the view lacks.
    int idx[20];
    for (int c = 0; c < 20; ++c)
        idx[c] = q.record().indexOf(QLatin1String(campos[c]));
    const int iSexo = q.record().indexOf(QStringLiteral("sexo"));
    lxw_row_t row = 4;
    // Dates become spreadsheet serials by counting days from 1899-12-30, e.g. 2020-01-01 gives
    // 43831.
    const QDate epoca(1899, 12, 30);
    while (q.next()) {
        for (int c = 0; c < 20; ++c) {
            const QVariant v = q.value(idx[c]);
            const lxw_col_t col = lxw_col_t(c);
            // Columns 5 and 15 are the birth and launch dates, and a null leaves the cell empty.
            if (c == 5 || c == 15) {
                if (!v.isNull())
                    worksheet_write_number(ws, row, col, epoca.daysTo(QDate::fromString(v.toString(), Qt::ISODate)), date);
            } else if (c == 16) {
                if (!v.isNull())
                    worksheet_write_number(ws, row, col,
                                           QTime::fromString(v.toString(), QStringLiteral("hh:mm:ss")).msecsSinceStartOfDay()
                                               / 86400000.0,
                                           time);
            } else if (c == 7 || c == 8) {
                worksheet_write_number(ws, row, col, v.toDouble(), right2);
            } else if (c == 10) {
                worksheet_write_number(ws, row, col, v.toDouble(), centre);
            } else if (c == 11) {
                // Calf presence is shown only for sexo 1, as "S" when the value is 1 and "N"
                // otherwise.
                if (q.value(iSexo).toInt() == 1)
                    worksheet_write_string(ws, row, col, v.toInt() == 1 ? "S" : "N", centre);
            } else if (!v.isNull()) {
                // Columns 0, 1, 2 and 6 are centred, and the other texts take the plain format.
                worksheet_write_string(ws, row, col, v.toString().toUtf8().constData(),
                                       c == 0 || c == 1 || c == 2 || c == 6 ? centre : plain);
            }
        }
        ++row;
    }
    // Each summary view gives one block: a header merged over three columns, a blank row, one row
    // per group, a "Total" label, then a blank row before the next block. The first block begins
    // at row 4.
    lxw_worksheet *resumo = workbook_add_worksheet(wb, "Resumo");
    static const char *const views[] = {"view_inventarios_resumo_retiros", "view_inventarios_resumo_racas",
                                        "view_inventarios_resumo_idades", "view_inventarios_resumo_categoria_partos",
                                        "view_inventarios_resumo_categoria_animais", "view_inventarios_resumo_tipo_animais"};
    lxw_row_t r = 4;
    for (const char *v : views) {
        worksheet_merge_range(resumo, r, 0, r, 2, v, header);
        r += 2;
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_inventario = %2").arg(QLatin1String(v)).arg(kAlvo));
        while (q.next()) {
            // The second column of each view is taken as the group label by position, and the
            // count comes from qtd_animais.
            worksheet_write_string(resumo, r, 0, q.value(1).toString().toUtf8().constData(), plain);
            worksheet_write_number(resumo, r, 1, q.value(QStringLiteral("qtd_animais")).toDouble(), centre);
            const int sexo = q.value(QStringLiteral("sexo")).toInt();
            // sexo 1 prints F and 2 prints M. Any other value leaves the third column empty.
            if (sexo == 1 || sexo == 2)
                worksheet_write_string(resumo, r, 2, sexo == 1 ? "F" : "M", centre);
            ++r;
        }
        worksheet_write_string(resumo, r, 0, "Total", header);
        r += 2;
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        qFatal("direct write failed");
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char *chave)
{
    // For the line "VmRSS:\t  20480 kB" with chave "VmRSS", the code skips the key and colon,
    // trims, and keeps the first word, 20480. It returns -1 if the file cannot be opened or no
    // line starts with chave.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(chave))
            return linha.mid(int(qstrlen(chave)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // A child is started as "--pico <mode> <animals>". The flag and the mode are removed, so the
    // animal count sits where it does in a normal run.
    const bool filho = args.value(0) == QLatin1String("--pico");
    if (filho)
        args.removeFirst();
    const QString modo = filho ? args.takeFirst() : QString();
    const int animais = args.size() > 0 ? args.at(0).toInt() : 50000;
    const int repeticoes = args.size() > 1 ? args.at(1).toInt() : 5;
    QTextStream out(stdout);

    FreshDatabase fresh;
    TdmUtils utils;
    // Parent and child both build the fixture before measuring, so the database's memory is
    // already part of the child's starting figure.
    fixture(fresh, animais);
    QTemporaryDir pasta;
    const QString raw = pasta.filePath(QStringLiteral("direto.xlsx"));

    if (filho) {
        const long antes = statusKb("VmRSS");
        // The kernel's peak and samples every millisecond (memory handed back without unmapping).
        const Medidas::Memoria m = Medidas::memoriaDe([&] {
            // Any mode other than "direto" and "xlsx" runs the .ods report.
            if (modo == QLatin1String("direto"))
                direto(fresh.db(), raw);
            else
                pelaClasse(pasta.path(), modo == QLatin1String("xlsx") ? 1 : 2);
        });
        // Prints two kB figures: the size before the run, and that size plus the peak (m.pico
        // divided by 1024). The parent subtracts them.
        out << antes << ' ' << antes + long(m.pico / 1024) << '\n';
        return 0;
    }

    // One warm-up run of each kind, outside the measurements.
    direto(fresh.db(), raw);
    pelaClasse(pasta.path(), 1);
    pelaClasse(pasta.path(), 2);
    // Removes every file the runs left in the folder; it is the cleaning half of each Lado.
    auto limpar = [&pasta] {
        for (const QString &f : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(pasta.filePath(f));
    };
    // The same direct side is paired once with the .xlsx report and once with the .ods one.
    const Medidas::Lado lDireto{limpar, [&] { direto(fresh.db(), raw); }};
    const Medidas::Comparacao cXlsx =
        Medidas::alternados(repeticoes, Medidas::Lado{limpar, [&] { pelaClasse(pasta.path(), 1); }}, lDireto);
    const Medidas::Comparacao cOds =
        Medidas::alternados(repeticoes, Medidas::Lado{limpar, [&] { pelaClasse(pasta.path(), 2); }}, lDireto);
    out << QStringLiteral("inventory of %1 animals (among 200 of 50), %2 rounds, each alternating with libxlsxwriter "
                          "(constant memory)\n")
               .arg(QString::number(animais), QString::number(repeticoes));
    // Shows a Figuras as "min / median" with one decimal.
    auto ms = [](const Medidas::Figuras &f) {
        return QString::number(f.min, 'f', 1) + QStringLiteral(" / ") + QString::number(f.median, 'f', 1);
    };
    auto linha = [&](const char *nome, const Medidas::Comparacao &c) {
        out << QStringLiteral("  %1 %2 ms beside %3 ms; ratio of the rounds (median) %4\n")
                   .arg(QString::fromLatin1(nome).leftJustified(28), ms(c.programa), ms(c.cru),
                        QString::number(c.razaoMediana, 'f', 2));
    };
    linha("TRelatorioInventarios .xlsx", cXlsx);
    linha("TRelatorioInventarios .ods", cOds);
    out.flush();

    // Peak resident memory of the run above the start, each kind and size in a process of its own.
    for (const int n : {animais, animais * 4})
        for (const char *m : {"direto", "xlsx", "ods"}) {
            QProcess p;
            p.start(app.applicationFilePath(), {QStringLiteral("--pico"), QLatin1String(m), QString::number(n)});
            // -1 waits with no timeout.
            p.waitForFinished(-1);
            const QStringList kb = QString::fromLatin1(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
            // Output "20480 71680" gives (71680 - 20480) / 1024 = 50.0 MB above the start and 20.0
            // MB before it.
            out << QStringLiteral("  peak memory, %1 animals, %2: %3 MB above the start (%4 MB before the run)\n")
                       .arg(QString::number(n), QString::fromLatin1(m).leftJustified(7),
                            QString::number((kb.value(1).toDouble() - kb.value(0).toDouble()) / 1024, 'f', 1),
                            QString::number(kb.value(0).toDouble() / 1024, 'f', 1));
            out.flush();
        }
    return 0;
}
