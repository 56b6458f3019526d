/*
 * Reads a finished .xlsx or .ods back through libzip and Qt's XML stream reader into one
 * PastaLida, so the spreadsheet tests can run the same checks on either format. abrirZip loads
 * every zip entry into a hash keyed by entry name. lerXlsx or lerOds then parses the XML parts
 * into AbaLida sheets: cells keyed by A1 references, sorted merge ranges, column widths in pixels,
 * row heights in points and fully resolved cell styles. valor renders one cell as the text the
 * expected tables use, and the two diferencas overloads compare a sheet or a whole workbook
 * against those tables. A failure to open the file is carried in PastaLida::erro, which the
 * workbook comparison reports before anything else.
 */
#pragma once

// Reads a written .xlsx or .ods back into one shape (cells, merges, widths, heights,
// styles), so the same checks run on both files. Header-only: the spreadsheet tests
// include it.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

// A cell style after every reference to fonts, fills, borders and number formats has been
// resolved, so styles from the two formats can be compared field by field.
struct EstiloLido
{
    QString fonte;
    double tamanho = 0;
    bool negrito = false;
    QString horizontal; // "", "left", "center", "right"
    QString vertical = QStringLiteral("bottom"); // "bottom", "top", "center"
    bool quebra = false;
    // In .xlsx only borders with style "thin" set a bit; in .ods any border value other than empty
    // or "none" does.
    int bordas = 0;     // 1 left, 2 top, 4 right, 8 bottom
    // From .xlsx the last six characters of fgColor's rgb, upper-cased, so "FF123456" becomes
    // "123456"; from .ods the background colour after its '#'.
    QString fundo;      // "RRGGBB" or empty
    // ehData decides from this pattern whether a numeric cell is read as a date.
    QString formato;    // number format, spreadsheet style
};

// A default-constructed cell has tipo "vazia", and that is what AbaLida::celula returns for a
// reference that was never read.
struct CelulaLida
{
    QString tipo = QStringLiteral("vazia"); // "texto", "numero", "data", "vazia"
    QString texto;
    // For example, 2025-02-01 is 45689 and noon on that day is 45689.5.
    double numero = 0; // numbers; dates as days since 1899-12-30
    bool formula = false;
    EstiloLido estilo;
};

struct AbaLida
{
    QString nome;
    // Keys are strings, so the map orders them as text: "A10" sorts before "A2".
    QMap<QString, CelulaLida> celulas; // "A1"
    QStringList mesclas;               // "A1:P1", sorted
    // .xlsx widths go through pixelsXlsx; .ods widths are converted from points by dividing by
    // 0.75 and rounding.
    QMap<int, int> largurasPx;         // column -> pixels at 96 dpi
    // Only rows given a fixed height appear: customHeight="1" in .xlsx,
    // use-optimal-row-height="false" in .ods.
    QMap<int, double> alturasPt;       // row -> points
    // Returns a default CelulaLida (tipo "vazia") when the sheet has no such cell.
    CelulaLida celula(const QString &ref) const { return celulas.value(ref); }
};

struct PastaLida
{
    // Set only when abrirZip fails; the sheet list is then empty.
    QString erro;
    QStringList entradas;        // zip entries in order
    // Both of these are taken from the entry at index 0 alone.
    bool primeiraArmazenada = false; // first entry stored without compression
    QByteArray primeira;         // its data
    QList<AbaLida> abas;
};

namespace leitura {

// Turns a zero-based column index into letters by bijective base 26: col 0 gives "A", 25 gives
// "Z", and 27 starts with n = 28, writes 'B' for (28 - 1) % 26 = 1, moves to n = 27 / 26 = 1 and
// prepends 'A', giving "AB".
inline QString coluna(int col)
{
    QString name;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}
// Both arguments are zero-based, so ref(0, 0) is "A1".
inline QString ref(int row, int col) { return coluna(col) + QString::number(row + 1); }

// The inverse of ref: "AB12" gives col 27 and row 11. Letters are counted from 'A', so the
// reference must be upper-case; the result is whether the digits after the letters parsed as a
// number.
inline bool parseRef(const QString &r, int &row, int &col)
{
    int i = 0;
    col = 0;
    while (i < r.size() && r[i].isLetter())
        col = col * 26 + (r[i++].unicode() - 'A' + 1);
    --col;
    bool ok = false;
    row = r.mid(i).toInt(&ok) - 1;
    return ok;
}

// The entries of a zip file, in order, with their data.
inline bool abrirZip(const QString &path, PastaLida &pasta, QHash<QString, QByteArray> &dados)
{
    int error = 0;
    // On failure the libzip error code is written into pasta.erro and nothing is read.
    zip_t *z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!z) {
        pasta.erro = QStringLiteral("zip_open falhou: %1").arg(error);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        const QString name = QString::fromUtf8(st.name);
        // The buffer is sized to the uncompressed size, and a read that returns fewer bytes fails
        // the whole open rather than keeping a truncated entry.
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, data.data(), st.size) != zip_int64_t(st.size)) {
            pasta.erro = QStringLiteral("falha ao ler %1").arg(name);
            if (f)
                zip_fclose(f);
            // zip_discard closes the archive without writing anything back, which is all a
            // read-only archive needs.
            zip_discard(z);
            return false;
        }
        zip_fclose(f);
        // The first entry is also kept apart with its compression method, so a test can check how
        // the file begins.
        if (i == 0) {
            pasta.primeiraArmazenada = st.comp_method == ZIP_CM_STORE;
            pasta.primeira = data;
        }
        pasta.entradas << name;
        // entradas records every name in archive order; dados is keyed by name, so if a name
        // repeats, the later data replaces the earlier.
        dados.insert(name, data);
    }
    zip_discard(z);
    return true;
}

// Quoted literals are removed first so their letters don't count; then any d, y, h or s marks a
// date. "dd/mm/yyyy" and "m/d/yy" are dates, "#,##0.00" is a number, and "0\" days\"" is a number
// because its only 'd' was quoted.
inline bool ehData(const QString &formato)
{
    QString f = formato;
    f.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
    return f.contains(u'd') || f.contains(u'y') || f.contains(u'h') || f.contains(u's');
}

// ---------------------------------------------------------------------------
// .xlsx

inline int pixelsXlsx(double width) { return int(std::trunc(((256 * width + std::trunc(128.0 / 7)) / 256) * 7)); }

inline PastaLida lerXlsx(const QString &path)
{
    PastaLida pasta;
    QHash<QString, QByteArray> dados;
    // On failure the caller gets the error and no sheets.
    if (!abrirZip(path, pasta, dados))
        return pasta;

    // Indexed in <si> order, which is how a cell with t="s" refers to a string; the <t> runs
    // inside one <si> are joined, so rich text becomes plain text.
    QStringList compartilhados;
    {
        // A missing part gives an empty QByteArray, so the reader ends at once and the list stays
        // empty.
        QXmlStreamReader x(dados.value(QStringLiteral("xl/sharedStrings.xml")));
        QString atual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                atual.clear();
                dentro = true;
            } else if (x.isStartElement() && x.name() == u"t" && dentro) {
                atual += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                compartilhados << atual;
                dentro = false;
            }
        }
    }

    // Styles: cellXfs resolved into EstiloLido.
    QList<EstiloLido> xfs;
    {
        // Number format ids that a workbook may use without declaring them in styles.xml.
        static const QHash<int, QString> embutidos = {{0, QString()},
                                                      {1, QStringLiteral("0")},
                                                      {2, QStringLiteral("0.00")},
                                                      {3, QStringLiteral("#,##0")},
                                                      {4, QStringLiteral("#,##0.00")},
                                                      {9, QStringLiteral("0%")},
                                                      {10, QStringLiteral("0.00%")},
                                                      {14, QStringLiteral("m/d/yy")}};
        // A copy, so a <numFmt> that declares one of these ids replaces its pattern.
        QHash<int, QString> formatos = embutidos;
        struct Fonte { QString nome; double tamanho = 0; bool negrito = false; };
        QList<Fonte> fontes;
        QStringList fundos;
        QList<int> bordas;
        QXmlStreamReader x(dados.value(QStringLiteral("xl/styles.xml")));
        // The container being read, cleared at its end tag; it keeps the <xf> entries of
        // cellStyleXfs out of xfs, so the index of an entry in xfs equals the s attribute of the
        // cells that use it.
        QString secao;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                const auto a = x.attributes();
                if (n == u"numFmt") {
                    formatos.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                } else if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs") {
                    secao = n.toString();
                } else if (secao == u"fonts" && n == u"font") {
                    fontes.append(Fonte());
                } else if (secao == u"fonts" && n == u"b") {
                    // The font being built is always the last appended, so <b>, <sz> and <name>
                    // must come inside a <font>.
                    fontes.last().negrito = true;
                } else if (secao == u"fonts" && n == u"sz") {
                    fontes.last().tamanho = a.value(QLatin1String("val")).toDouble();
                } else if (secao == u"fonts" && n == u"name") {
                    fontes.last().nome = a.value(QLatin1String("val")).toString();
                } else if (secao == u"fills" && n == u"fill") {
                    fundos.append(QString());
                } else if (secao == u"fills" && n == u"fgColor") {
                    // A fill with no fgColor keeps the empty string appended at its <fill>.
                    fundos.last() = a.value(QLatin1String("rgb")).toString().right(6).toUpper();
                } else if (secao == u"borders" && n == u"border") {
                    bordas.append(0);
                } else if (secao == u"borders" && a.hasAttribute(QLatin1String("style"))) {
                    const int bit = n == u"left" ? 1 : n == u"top" ? 2 : n == u"right" ? 4 : n == u"bottom" ? 8 : 0;
                    if (a.value(QLatin1String("style")) == u"thin")
                        bordas.last() |= bit;
                } else if (secao == u"cellXfs" && n == u"xf") {
                    EstiloLido e;
                    // Ids past the end of a list give a default font, an empty fill, no borders,
                    // and an empty pattern for an unknown format id.
                    const Fonte f = fontes.value(a.value(QLatin1String("fontId")).toInt());
                    e.fonte = f.nome;
                    e.tamanho = f.tamanho;
                    e.negrito = f.negrito;
                    e.fundo = fundos.value(a.value(QLatin1String("fillId")).toInt());
                    e.bordas = bordas.value(a.value(QLatin1String("borderId")).toInt());
                    e.formato = formatos.value(a.value(QLatin1String("numFmtId")).toInt());
                    xfs.append(e);
                } else if (secao == u"cellXfs" && n == u"alignment") {
                    EstiloLido &e = xfs.last();
                    e.horizontal = a.value(QLatin1String("horizontal")).toString();
                    if (a.hasAttribute(QLatin1String("vertical")))
                        e.vertical = a.value(QLatin1String("vertical")).toString();
                    e.quebra = a.value(QLatin1String("wrapText")) == u"1";
                }
            } else if (x.isEndElement() && x.name().toString() == secao) {
                secao.clear();
            }
        }
    }

    // Sheet names in workbook order.
    QStringList nomes;
    {
        QXmlStreamReader x(dados.value(QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                nomes << x.attributes().value(QLatin1String("name")).toString();
    }
    for (int i = 0; i < nomes.size(); ++i) {
        AbaLida aba;
        aba.nome = nomes[i];
        // Sheets are matched to parts by position: the i-th <sheet> is read from sheet(i+1).xml,
        // without going through the workbook relationships.
        QXmlStreamReader x(dados.value(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
        // These hold the state of the <c> being read across its child elements until its end tag
        // stores it.
        QString celRef, celTipo;
        CelulaLida cel;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                const auto a = x.attributes();
                if (n == u"col") {
                    // min and max are one-based and inclusive. For width 10: trunc(128 / 7) = 18,
                    // (2560 + 18) / 256 = 10.0703, times 7 is 70.49, stored as 70 px.
                    for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                        aba.largurasPx.insert(c - 1, pixelsXlsx(a.value(QLatin1String("width")).toDouble()));
                } else if (n == u"row" && a.value(QLatin1String("customHeight")) == u"1") {
                    aba.alturasPt.insert(a.value(QLatin1String("r")).toInt() - 1, a.value(QLatin1String("ht")).toDouble());
                } else if (n == u"c") {
                    // Reset for each cell, so a <c> without <v> is stored as "vazia" but still
                    // carries its style.
                    cel = CelulaLida();
                    celRef = a.value(QLatin1String("r")).toString();
                    celTipo = a.value(QLatin1String("t")).toString();
                    // With no s attribute toInt gives 0, so the first cellXfs entry applies; an
                    // index past the end gives a default EstiloLido.
                    cel.estilo = xfs.value(a.value(QLatin1String("s")).toInt());
                } else if (n == u"f") {
                    // Only the presence of <f> is recorded; the value still comes from the cached
                    // <v>.
                    cel.formula = true;
                } else if (n == u"t" && celTipo == u"inlineStr") {
                    // Written as read (constant-memory mode): <is><t>text</t></is>.
                    cel.tipo = QStringLiteral("texto");
                    // Appended, so several <t> runs of one inline string are joined.
                    cel.texto += x.readElementText();
                } else if (n == u"v") {
                    const QString v = x.readElementText();
                    if (celTipo == u"s") {
                        cel.tipo = QStringLiteral("texto");
                        cel.texto = compartilhados.value(v.toInt());
                    } else if (celTipo == u"str" || celTipo == u"inlineStr") {
                        cel.tipo = QStringLiteral("texto");
                        cel.texto = v;
                    } else {
                        // Any other or absent t is read as a number, and the cell's number format
                        // decides between "data" and "numero".
                        cel.tipo = ehData(cel.estilo.formato) ? QStringLiteral("data") : QStringLiteral("numero");
                        cel.numero = v.toDouble();
                    }
                } else if (n == u"mergeCell") {
                    aba.mesclas << a.value(QLatin1String("ref")).toString();
                }
            } else if (x.isEndElement() && x.name() == u"c") {
                // The cell is stored only at its end tag, once all of its children have been read.
                aba.celulas.insert(celRef, cel);
            }
        }
        // Sorted so merges compare equal whatever order the file lists them in.
        aba.mesclas.sort();
        pasta.abas << aba;
    }
    return pasta;
}

// ---------------------------------------------------------------------------
// .ods

inline double pontos(const QString &length)
{
    // A length with a unit becomes points: "12pt" gives 12 and "0.5cm" gives 0.5 × 72 / 2.54 ≈
    // 14.17; a length with any other unit, or none, gives 0.
    static const QList<QPair<QString, double>> unidades = {
        {QStringLiteral("cm"), 72 / 2.54}, {QStringLiteral("mm"), 72 / 25.4}, {QStringLiteral("in"), 72.0},
        {QStringLiteral("pt"), 1.0},       {QStringLiteral("pc"), 12.0},      {QStringLiteral("px"), 0.75}};
    for (const auto &u : unidades)
        if (length.endsWith(u.first))
            return length.chopped(u.first.size()).toDouble() * u.second;
    return 0;
}

// Called while positioned on a <style:style> start tag, and returns on its end tag. It overlays
// onto e, so the caller's starting values survive wherever the style says nothing. formatos holds
// only the number styles read before this point in the stream.
inline void estiloCelulaOds(QXmlStreamReader &x, EstiloLido &e, const QHash<QString, QString> &formatos)
{
    // At a <style:style>: read its children until its end.
    const QString dados = x.attributes().value(QLatin1String("style:data-style-name")).toString();
    if (!dados.isEmpty())
        e.formato = formatos.value(dados);
    while (!(x.isEndElement() && x.qualifiedName() == u"style:style") && !x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.qualifiedName() == u"style:table-cell-properties") {
            // Indexes 0 to 3 give the bits 1, 2, 4 and 8 through 1 << s; a side's own attribute
            // takes precedence over the shared fo:border.
            const char *lados[4] = {"fo:border-left", "fo:border-top", "fo:border-right", "fo:border-bottom"};
            for (int s = 0; s < 4; ++s) {
                const QString v = a.hasAttribute(QString::fromLatin1(lados[s])) ? a.value(QString::fromLatin1(lados[s])).toString()
                                                                               : a.value(QLatin1String("fo:border")).toString();
                if (!v.isEmpty() && v != u"none")
                    e.bordas |= 1 << s;
            }
            const QString fundo = a.value(QLatin1String("fo:background-color")).toString();
            // Only a '#' colour replaces the fill, so a value such as "transparent" keeps the one
            // inherited.
            if (fundo.startsWith(u'#'))
                e.fundo = fundo.mid(1).toUpper();
            if (a.value(QLatin1String("fo:wrap-option")) == u"wrap")
                e.quebra = true;
            const QString v = a.value(QLatin1String("style:vertical-align")).toString();
            // Always assigned when these properties are present, so a style without vertical-align
            // goes back to "bottom" even if the base had another value.
            e.vertical = v == u"middle" ? QStringLiteral("center") : v == u"top" ? QStringLiteral("top") : QStringLiteral("bottom");
        } else if (x.qualifiedName() == u"style:paragraph-properties") {
            const QString t = a.value(QLatin1String("fo:text-align")).toString();
            // Likewise reset whenever paragraph properties appear; values other than these, such
            // as "justify", give an empty string.
            e.horizontal = t == u"start" || t == u"left" ? QStringLiteral("left")
                           : t == u"center"                ? QStringLiteral("center")
                           : t == u"end" || t == u"right" ? QStringLiteral("right")
                                                           : QString();
        } else if (x.qualifiedName() == u"style:text-properties") {
            // Each text property replaces the inherited value only when it is present.
            if (a.hasAttribute(QLatin1String("style:font-name")))
                e.fonte = a.value(QLatin1String("style:font-name")).toString();
            if (a.hasAttribute(QLatin1String("fo:font-size")))
                e.tamanho = pontos(a.value(QLatin1String("fo:font-size")).toString());
            if (a.hasAttribute(QLatin1String("fo:font-weight")))
                e.negrito = a.value(QLatin1String("fo:font-weight")) == u"bold";
        }
    }
}

// A number or date style rebuilt as a spreadsheet pattern.
inline QString formatoOds(QXmlStreamReader &x)
{
    // The opening element's name marks where reading stops, and the pattern is built from its
    // children in order. A date style of long day, "/", long month, "/", long year gives
    // "dd/mm/yyyy"; a number with two decimals and grouping gives "#,##0.00".
    const QString fim = x.qualifiedName().toString();
    QString out;
    while (!(x.isEndElement() && x.qualifiedName() == fim) && !x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        const bool longo = a.value(QLatin1String("number:style")) == u"long";
        const auto n = x.qualifiedName();
        if (n == u"number:text")
            out += x.readElementText();
        else if (n == u"number:day")
            out += longo ? QStringLiteral("dd") : QStringLiteral("d");
        else if (n == u"number:month" || n == u"number:minutes")
            out += longo ? QStringLiteral("mm") : QStringLiteral("m");
        else if (n == u"number:year")
            out += longo ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (n == u"number:hours")
            out += longo ? QStringLiteral("hh") : QStringLiteral("h");
        else if (n == u"number:seconds")
            out += longo ? QStringLiteral("ss") : QStringLiteral("s");
        else if (n == u"number:number") {
            // With no minimum there is still one '0'. Grouping keeps only the last digit, so a
            // minimum of 3 becomes "#,##0".
            const int minimo = a.value(QLatin1String("number:min-integer-digits")).toInt();
            QString inteiro = QString(std::max(minimo, 1), u'0');
            if (a.value(QLatin1String("number:grouping")) == u"true")
                inteiro = QStringLiteral("#,##") + inteiro.right(1);
            const int casas = a.value(QLatin1String("number:decimal-places")).toInt();
            out += inteiro + (casas > 0 ? u'.' + QString(casas, u'0') : QString());
        }
    }
    return out;
}

inline PastaLida lerOds(const QString &path)
{
    PastaLida pasta;
    QHash<QString, QByteArray> dados;
    if (!abrirZip(path, pasta, dados))
        return pasta;

    // The "Default" cell style in styles.xml is the base for every table-cell style in content.xml
    // and for any cell without a style name.
    EstiloLido padrao;
    {
        QXmlStreamReader x(dados.value(QStringLiteral("styles.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.qualifiedName() == u"style:style"
                && x.attributes().value(QLatin1String("style:name")) == u"Default")
                estiloCelulaOds(x, padrao, {});
        }
    }

    // content.xml is read in one pass, and every hash lookup below finds only what was read
    // earlier in the stream, so styles must come before the tables that use them.
    QXmlStreamReader x(dados.value(QStringLiteral("content.xml")));
    QHash<QString, QString> formatos;
    QHash<QString, EstiloLido> estilos;
    QHash<QString, int> largurasColuna;
    QHash<QString, double> alturasLinha;
    // Points to the last sheet appended and is reset at each <table:table>; column and row
    // elements seen before any table are skipped.
    AbaLida *aba = nullptr;
    int row = 0, col = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.qualifiedName();
        const auto a = x.attributes();
        if (n == u"number:number-style" || n == u"number:date-style" || n == u"number:percentage-style"
            || n == u"number:time-style") {
            const QString nome = a.value(QLatin1String("style:name")).toString();
            // formatoOds consumes the whole style up to its end tag, so its children are not seen
            // by this loop.
            formatos.insert(nome, formatoOds(x));
        } else if (n == u"style:style") {
            const QString nome = a.value(QLatin1String("style:name")).toString();
            const auto familia = a.value(QLatin1String("style:family"));
            if (familia == u"table-cell") {
                // Each cell style starts from a copy of the Default style.
                EstiloLido e = padrao;
                estiloCelulaOds(x, e, formatos);
                estilos.insert(nome, e);
            } else if (familia == u"table-column" || familia == u"table-row") {
                while (!(x.isEndElement() && x.qualifiedName() == u"style:style") && !x.atEnd()) {
                    x.readNext();
                    if (!x.isStartElement())
                        continue;
                    if (x.qualifiedName() == u"style:table-column-properties")
                        largurasColuna.insert(nome, int(std::lround(pontos(x.attributes().value(QLatin1String("style:column-width")).toString()) / 0.75)));
                    if (x.qualifiedName() == u"style:table-row-properties"
                        && x.attributes().value(QLatin1String("style:use-optimal-row-height")) == u"false")
                        alturasLinha.insert(nome, pontos(x.attributes().value(QLatin1String("style:row-height")).toString()));
                }
            }
        } else if (n == u"table:table") {
            pasta.abas.append(AbaLida());
            aba = &pasta.abas.last();
            aba->nome = a.value(QLatin1String("table:name")).toString();
            row = 0;
            col = 0;
        } else if (n == u"table:table-column" && aba) {
            // col advances for each repeated column even when its style has no width, so later
            // columns still land on the right index.
            const int repetidas = std::max(1, int(a.value(QLatin1String("table:number-columns-repeated")).toInt()));
            const QString estilo = a.value(QLatin1String("table:style-name")).toString();
            for (int i = 0; i < repetidas; ++i, ++col)
                if (largurasColuna.contains(estilo))
                    aba->largurasPx.insert(col, largurasColuna.value(estilo));
        } else if (n == u"table:table-row" && aba) {
            const QString estilo = a.value(QLatin1String("table:style-name")).toString();
            const int repetidas = std::max(1, int(a.value(QLatin1String("table:number-rows-repeated")).toInt()));
            // col starts again at each row; the column definitions above used it only to place
            // widths.
            col = 0;
            const int inicio = row;
            // Cells of this row.
            while (!(x.isEndElement() && x.qualifiedName() == u"table:table-row") && !x.atEnd()) {
                x.readNext();
                if (!x.isStartElement())
                    continue;
                const auto cn = x.qualifiedName();
                // Covered cells hidden by a merge are counted too, so col keeps advancing past
                // them.
                if (cn != u"table:table-cell" && cn != u"table:covered-table-cell")
                    continue;
                const auto ca = x.attributes();
                const int rep = std::max(1, int(ca.value(QLatin1String("table:number-columns-repeated")).toInt()));
                CelulaLida cel;
                // A named style that was never read gives a default EstiloLido, not the Default
                // style.
                cel.estilo = ca.hasAttribute(QLatin1String("table:style-name")) ? estilos.value(ca.value(QLatin1String("table:style-name")).toString())
                                                                  : padrao;
                cel.formula = ca.hasAttribute(QLatin1String("table:formula"));
                const QString tipo = ca.value(QLatin1String("office:value-type")).toString();
                const int spanC = ca.value(QLatin1String("table:number-columns-spanned")).toInt();
                const int spanR = ca.value(QLatin1String("table:number-rows-spanned")).toInt();
                // The anchor and spans give the range: at row 0, col 0 with 16 columns spanned,
                // this is "A1" to ref(0, 15), so "A1:P1".
                if (spanC > 1 || spanR > 1)
                    aba->mesclas << ref(row, col) + u':' + ref(row + std::max(spanR, 1) - 1, col + std::max(spanC, 1) - 1);
                // A percentage keeps its office:value, so 25% is stored as 0.25.
                if (tipo == u"float" || tipo == u"percentage") {
                    cel.tipo = QStringLiteral("numero");
                    cel.numero = ca.value(QLatin1String("office:value")).toDouble();
                } else if (tipo == u"date") {
                    cel.tipo = QStringLiteral("data");
                    const QDateTime dt = QDateTime::fromString(ca.value(QLatin1String("office:date-value")).toString(), Qt::ISODate);
                    // Whole days since the base date plus the fraction of the day:
                    // "2025-02-01T12:00:00" gives 45689.5.
                    cel.numero = QDate(1899, 12, 30).daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
                }
                // Paragraphs of a text cell.
                // Paragraphs, with the white space of their character data folded as
                // ODF readers fold it: runs become one blank, none at a line's start or end.
                QStringList linhas;
                bool brancoDobravel = false; // the line ends with a blank from character data
                const QString fimCelula = cn.toString();
                // Drops the blank that folding left at the end of the line.
                auto fecharLinha = [&] {
                    if (!linhas.isEmpty() && brancoDobravel)
                        linhas.last().chop(1);
                    brancoDobravel = false;
                };
                while (!(x.isEndElement() && x.qualifiedName() == fimCelula) && !x.atEnd()) {
                    x.readNext();
                    const auto qn = x.qualifiedName();
                    if (x.isStartElement() && qn == u"text:p") {
                        linhas << QString();
                        brancoDobravel = false;
                    } else if (x.isEndElement() && qn == u"text:p") {
                        fecharLinha();
                    } else if (x.isStartElement() && qn == u"text:s") {
                        // Explicit spaces are never folded: text:c="3" adds three blanks, and no
                        // count adds one.
                        linhas.last() += QString(std::max(1, int(x.attributes().value(QLatin1String("text:c")).toInt())), u' ');
                        brancoDobravel = false;
                    } else if (x.isStartElement() && qn == u"text:tab") {
                        linhas.last() += u'\t';
                        brancoDobravel = false;
                    } else if (x.isStartElement() && qn == u"text:line-break") {
                        linhas.last() += u'\n';
                        brancoDobravel = false;
                    } else if (x.isCharacters() && !linhas.isEmpty()) {
                        // Each run of white space in character data becomes one blank, and none is
                        // kept at a line's start: "  a \n b  " becomes "a b" once fecharLinha
                        // drops the last blank.
                        for (QChar ch : x.text()) {
                            if (ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r') {
                                if (brancoDobravel || linhas.last().isEmpty())
                                    continue;
                                linhas.last() += u' ';
                                brancoDobravel = true;
                            } else {
                                linhas.last() += ch;
                                brancoDobravel = false;
                            }
                        }
                    }
                }
                // The paragraphs become the value only for string cells; for other types they are
                // read past and discarded.
                if (tipo == u"string") {
                    cel.tipo = QStringLiteral("texto");
                    cel.texto = linhas.join(u'\n');
                }
                // An empty cell with no style is not stored, so a filler such as a thousand
                // repeated empty cells only moves col forward.
                const bool semEstilo = !ca.hasAttribute(QLatin1String("table:style-name"));
                // Each repeated column of each repeated row gets its own copy of the cell.
                for (int i = 0; i < rep; ++i, ++col)
                    if (!(semEstilo && tipo.isEmpty()))
                        for (int r = 0; r < repetidas; ++r)
                            aba->celulas.insert(ref(row + r, col), cel);
            }
            // The row style's height applies to every row this element repeats.
            for (int r = 0; r < repetidas; ++r)
                if (alturasLinha.contains(estilo))
                    aba->alturasPt.insert(inicio + r, alturasLinha.value(estilo));
            row += repetidas;
        }
    }
    for (AbaLida &a : pasta.abas)
        a.mesclas.sort();
    return pasta;
}

// What a cell holds, as the expected tables of the report tests write it: a text as it
// is, a number after "#", a date after "@" (with its time when it has one), nothing for
// an empty cell.
inline QString valor(const CelulaLida &c)
{
    // Up to 15 significant digits: 3 gives "#3" and 45689.5 gives "#45689.5".
    if (c.tipo == u"numero")
        return u'#' + QString::number(c.numero, 'g', 15);
    if (c.tipo == u"data") {
        // The whole part is counted in days from 1899-12-30 and the fraction is rounded to
        // seconds: 45689.5 gives "@01/02/2025 12:00:00", and 45689 gives "@01/02/2025" with no
        // time.
        const double dias = std::floor(c.numero);
        const qint64 segundos = std::llround((c.numero - dias) * 86400.0);
        const QDateTime quando =
            QDateTime(QDate(1899, 12, 30).addDays(qint64(dias)), QTime(0, 0)).addSecs(segundos);
        return u'@' + quando.toString(segundos ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : QStringLiteral("dd/MM/yyyy"));
    }
    // Text cells give their text and empty cells the empty string.
    return c.texto;
}

// The rows of a sheet from A1 on, each a list of cells as `valor` writes them.
using Tabela = QList<QStringList>;

// Every cell of a sheet against the rows it must hold (the cells after a row's last, and
// the rows after the table's last, are empty): one line per cell that differs, nothing
// when the sheet holds exactly the table.
inline QString diferencas(const AbaLida &aba, const Tabela &linhas)
{
    // Every cell named by the table is checked, even where both sides are empty; afterwards, any
    // other read cell that isn't empty is reported. Cells that carry only a style, or hold an
    // empty text, are not reported.
    QStringList out;
    QSet<QString> conferidas;
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c) {
            const QString onde = ref(r, c);
            conferidas.insert(onde);
            const QString lido = valor(aba.celula(onde));
            if (lido != linhas[r][c])
                out << QStringLiteral("%1 holds '%2', expected '%3'").arg(onde, lido, linhas[r][c]);
        }
    for (auto it = aba.celulas.cbegin(); it != aba.celulas.cend(); ++it)
        if (!conferidas.contains(it.key()) && !valor(*it).isEmpty())
            out << QStringLiteral("%1 holds '%2', expected nothing").arg(it.key(), valor(*it));
    return out.join(u'\n');
}

// A whole workbook: its sheets in order, by name, each against its table.
struct AbaEsperada
{
    QString nome;
    Tabela linhas;
};

inline QString diferencas(const PastaLida &pasta, const QList<AbaEsperada> &abas)
{
    // A file that could not be opened is reported on its own.
    if (!pasta.erro.isEmpty())
        return pasta.erro;
    QStringList nomes, esperados, out;
    for (const AbaLida &a : pasta.abas)
        nomes << a.nome;
    for (const AbaEsperada &a : abas)
        esperados << a.nome;
    // The names must match in order before any cell is compared.
    if (nomes != esperados)
        return QStringLiteral("sheets %1, expected %2").arg(nomes.join(u','), esperados.join(u','));
    for (qsizetype i = 0; i < abas.size(); ++i) {
        // Each sheet's differences are placed under a "[name]" line.
        const QString d = diferencas(pasta.abas[i], abas[i].linhas);
        if (!d.isEmpty())
            out << QStringLiteral("[%1]\n").arg(abas[i].nome) + d;
    }
    return out.join(u'\n');
}

inline PastaLida ler(const QString &path)
{
    // The suffix check is case-sensitive; anything that does not end in ".ods" is read as .xlsx.
    return path.endsWith(QStringLiteral(".ods")) ? lerOds(path) : lerXlsx(path);
}

} // namespace leitura
