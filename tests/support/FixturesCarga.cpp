/*
 * Describes the reference-data loads the program fetches from the web service, as a list of tables
 * that a FakeWebService serves and that are checked afterwards in the database. Each entry pairs a
 * /store path and a table name with the JSON the service returns, an SQL statement that puts older
 * rows in that table, the lines the table should read as when Linhas dumps it, and two column
 * names. Instalar registers an authenticate route that hands out Token for the Login and Senha
 * pair, and one GET route per table that demands that token. Linhas reads through dmMain's
 * connection, so dmMain must be set up first.
 */
#include "support/FixturesCarga.h"

#include "core/DataModuleMain.h"
#include "support/FakeWebService.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace FixturesCarga {

namespace {
// The entries mix in quotes, semicolons, percent signs, accents, padding, numbers sent as strings
// and nulls, and the expected lines show what each of these becomes in the table.
QList<Tabela> montar()
{
    QList<Tabela> t;
    // The expected lines keep this table's leading spaces, accent, apostrophe, semicolon and
    // percent sign exactly as sent, and the older row 9 is absent.
    t.append({QStringLiteral("/store/cargaEstacoesDeMonta.php"), QStringLiteral("tb_estacoes_monta"),
              R"([{"id":1,"nome":"  Estação 2025/2026","abrev_estacao":"25/26"},
                  {"id":2,"nome":"Estação D'Água; 100%","abrev_estacao":"DA"}])",
              QStringLiteral("INSERT INTO tb_estacoes_monta VALUES(9, 'Antiga', 'AN');"),
              {QStringLiteral("1|  Estação 2025/2026|25/26"), QStringLiteral("2|Estação D'Água; 100%|DA")},
              QStringLiteral("id"), QStringLiteral("nome")});
    // Here the expected lines differ from the JSON: "São João d'Aliança" reads "Sao Joao
    // dAlianca", and "Campo Grande " and " MS" lose their spaces. Row 10 takes the service's
    // values over 'Velha', and row 99, absent from the JSON, stays.
    t.append({QStringLiteral("/store/cargaCidades.php"), QStringLiteral("tb_cidades"),
              R"([{"id":10,"nome":"São João d'Aliança","uf":"GO"},
                  {"id":11,"nome":"Campo Grande ","uf":" MS"}])",
              QStringLiteral("INSERT INTO tb_cidades VALUES(10, 'Velha', 'XX'); INSERT INTO tb_cidades VALUES(99, 'Outra', 'SP');"),
              {QStringLiteral("10|Sao Joao dAlianca|GO"), QStringLiteral("11|Campo Grande|MS"), QStringLiteral("99|Outra|SP")},
              QStringLiteral("id"), QStringLiteral("uf")});
    // A JSON null cpf_cnpj reads "null" through Linhas, and accents drop, so "José Antônio" reads
    // "Jose Antonio".
    t.append({QStringLiteral("/store/cargaPessoas.php"), QStringLiteral("tb_pessoas"),
              R"([{"id":20,"nome":"José Antônio","cpf_cnpj":"123.456.789-00"},
                  {"id":21,"nome":"Agropecuária Boa Vista","cpf_cnpj":null}])",
              QStringLiteral("INSERT INTO tb_pessoas VALUES(29, 'Antiga', '1');"),
              {QStringLiteral("20|Jose Antonio|123.456.789-00"), QStringLiteral("21|Agropecuaria Boa Vista|null")},
              QStringLiteral("id"), QStringLiteral("cpf_cnpj")});
    // id_cidade sent as the string "11" reads 11, like the number 10 beside it, and the older row
    // 39 is gone.
    t.append({QStringLiteral("/store/cargaFazendas.php"), QStringLiteral("tb_fazendas"),
              R"([{"id":10,"id_pessoa":20,"nome":"Fazenda Santa Fé","id_cidade":10},
                  {"id":11,"id_pessoa":21,"nome":"Fazenda Boa Vista","id_cidade":"11"}])",
              QStringLiteral("INSERT INTO tb_fazendas VALUES(39, 29, 'Fazenda Antiga', 99);"),
              {QStringLiteral("10|20|Fazenda Santa Fe|10"), QStringLiteral("11|21|Fazenda Boa Vista|11")},
              QStringLiteral("id_pessoa"), QStringLiteral("nome")});
    // An empty crmv stays empty between the bars, ativo 0 stays 0, and "Márcia" reads "Marcia".
    t.append({QStringLiteral("/store/cargaTecnicos.php"), QStringLiteral("tb_tecnicos"),
              R"([{"id":40,"nome":"Dra. Márcia","crmv":"GO-1234","ativo":1},
                  {"id":41,"nome":"Dr. Paulo","crmv":"","ativo":0}])",
              QStringLiteral("INSERT INTO tb_tecnicos VALUES(49, 'Antigo', 'X', 1);"),
              {QStringLiteral("40|Dra. Marcia|GO-1234|1"), QStringLiteral("41|Dr. Paulo||0")},
              QStringLiteral("ativo"), QStringLiteral("crmv")});
    // An ativo of null stays null in the expected line instead of becoming 0 or 1.
    t.append({QStringLiteral("/store/cargaInseminadores.php"), QStringLiteral("tb_inseminadores"),
              R"([{"id":50,"nome":"João","ativo":1},{"id":51,"nome":"Pedro","ativo":null}])",
              QStringLiteral("INSERT INTO tb_inseminadores VALUES(59, 'Antigo', 1);"),
              {QStringLiteral("50|Joao|1"), QStringLiteral("51|Pedro|null")}, QStringLiteral("ativo"),
              QStringLiteral("nome")});
    // The flag columns become 1 only for an upper-case "S". In row 60, implante "S" gives 1,
    // sincronizador_onda "N" gives 0, fase_luteolise "s" gives 0, "" and null give 0, and
    // fase_gnrh "S" gives 1, so the line ends 1|0|0|0|0|1.
    t.append({QStringLiteral("/store/cargaProdutosProtocolo.php"), QStringLiteral("tb_produtos_protocolo"),
              R"([{"id":60,"nome":"Implante P4","laboratorio":"Lab O'Brien","implante":"S","sincronizador_onda":"N",
                   "fase_luteolise":"s","fase_desenvolvimento_folicular":"","fase_estimulo_ovulatorio":null,"fase_gnrh":"S"},
                  {"id":61,"nome":"Benzoato","laboratorio":"Zoetis","implante":"N","sincronizador_onda":"S",
                   "fase_luteolise":"N","fase_desenvolvimento_folicular":"N","fase_estimulo_ovulatorio":"N","fase_gnrh":"N"},
                  {"id":62,"nome":"Cloprostenol","laboratorio":"Ourofino","implante":"N","sincronizador_onda":"N",
                   "fase_luteolise":"S","fase_desenvolvimento_folicular":"N","fase_estimulo_ovulatorio":"N","fase_gnrh":"N"},
                  {"id":63,"nome":"eCG 300 UI","laboratorio":"Syntex","implante":"N","sincronizador_onda":"N",
                   "fase_luteolise":"N","fase_desenvolvimento_folicular":"S","fase_estimulo_ovulatorio":"N","fase_gnrh":"N"},
                  {"id":64,"nome":"Cipionato de Estradiol","laboratorio":"Zoetis","implante":"N","sincronizador_onda":"N",
                   "fase_luteolise":"N","fase_desenvolvimento_folicular":"N","fase_estimulo_ovulatorio":"S","fase_gnrh":"N"}])",
              QStringLiteral("INSERT INTO tb_produtos_protocolo VALUES(69, 'Antigo', 'L', 1, 1, 1, 1, 1, 1);"),
              {QStringLiteral("60|Implante P4|Lab O'Brien|1|0|0|0|0|1"), QStringLiteral("61|Benzoato|Zoetis|0|1|0|0|0|0"),
               QStringLiteral("62|Cloprostenol|Ourofino|0|0|1|0|0|0"), QStringLiteral("63|eCG 300 UI|Syntex|0|0|0|1|0|0"),
               QStringLiteral("64|Cipionato de Estradiol|Zoetis|0|0|0|0|1|0")},
              QStringLiteral("id"), QStringLiteral("laboratorio")});
    // The "dias_" members count back from the insemination date, as a standard protocol is
    // applied; 0 or null leaves the stage out. Both are of the kind the lot windows offer (1),
    // and each stage names a product of its own stage, so the lot's boxes show what is saved.
    t.append({QStringLiteral("/store/cargaProtocolosPadrao.php"), QStringLiteral("tb_protocolos_padrao"),
              R"([{"id":70,"nome_protocolo":"Protocolo 9 dias","id_implante":60,"id_estrogeno":61,"dias_inicio":11,
                   "dias_luteolise1":4,"dias_luteolise2":null,"dias_estimulo_folicular":2,"dias_estimulo_folicular2":null,
                   "dias_estimulo_ovulatorio":2,"dias_retirada_implante":2,"tem_luteolise2":"N","tem_estimulo_folicular2":"S",
                   "id_produto_luteolise1":62,"id_produto_luteolise2":null,"id_produto_estimulo_folicular":63,
                   "id_produto_estimulo_folicular2":null,"id_produto_estimulo_ovulatorio":64,"dose_estrogeno":2,
                   "dose_luteolise1":"0.53","dose_luteolise2":null,"dose_estimulo_folicular":1.5,"dose_estimulo_folicular2":null,
                   "dose_estimulo_ovulatorio":1,"estimulo_folicular_final":"ECG","tipo_protocolo":1},
                  {"id":71,"nome_protocolo":"Protocolo 7 dias","id_implante":60,"id_estrogeno":null,"dias_inicio":10,
                   "dias_luteolise1":3,"dias_luteolise2":null,"dias_estimulo_folicular":null,"dias_estimulo_folicular2":null,
                   "dias_estimulo_ovulatorio":1,"dias_retirada_implante":3,"tem_luteolise2":"N","tem_estimulo_folicular2":"N",
                   "id_produto_luteolise1":62,"id_produto_luteolise2":null,"id_produto_estimulo_folicular":null,
                   "id_produto_estimulo_folicular2":null,"id_produto_estimulo_ovulatorio":64,"dose_estrogeno":null,
                   "dose_luteolise1":2,"dose_luteolise2":null,"dose_estimulo_folicular":null,"dose_estimulo_folicular2":null,
                   "dose_estimulo_ovulatorio":null,"estimulo_folicular_final":null,"tipo_protocolo":1}])",
              QStringLiteral("INSERT INTO tb_protocolos_padrao(id, nome_protocolo) VALUES(79, 'Antigo');"),
              {QStringLiteral("70|Protocolo 9 dias|1|60|61|11|4|null|2|null|2|2|0|1|62|null|63|null|64|2|0.53|null|1.5|null|1|ECG"),
               QStringLiteral("71|Protocolo 7 dias|1|60|null|10|3|null|null|null|1|3|0|0|62|null|null|null|64|null|2|null|null|null|null|null")},
              QStringLiteral("dose_estrogeno"), QStringLiteral("nome_protocolo")});
    // "Fomento 100%" reads "Fomento 100" in the expected line, while the sigla "F'100" keeps its
    // apostrophe.
    t.append({QStringLiteral("/store/cargaProgramasFomento.php"), QStringLiteral("tb_programas_fomento"),
              R"([{"id":80,"nome":"Programa Mais Bezerros","sigla":"PMB"},{"id":81,"nome":"Fomento 100%","sigla":"F'100"}])",
              QStringLiteral("INSERT INTO tb_programas_fomento VALUES(89, 'Antigo', 'A');"),
              {QStringLiteral("80|Programa Mais Bezerros|PMB"), QStringLiteral("81|Fomento 100|F'100")},
              QStringLiteral("id"), QStringLiteral("sigla")});
    // ordem sent as the string "2" reads 2, and "Nulípara" and "Primípara" lose their accents.
    t.append({QStringLiteral("/store/cargaCategoriasParto.php"), QStringLiteral("tb_categorias_parto"),
              R"([{"id":1,"nome":"Nulípara","ordem":1},{"id":2,"nome":"Primípara","ordem":"2"}])",
              QStringLiteral("INSERT INTO tb_categorias_parto VALUES(9, 'Antiga', 9);"),
              {QStringLiteral("1|Nulipara|1"), QStringLiteral("2|Primipara|2")}, QStringLiteral("ordem"),
              QStringLiteral("nome")});
    // These ids are text codes, so Linhas sorts them as text from PA to VS. The older 'XX' row is
    // gone, and the abbreviation "0" stays a text value.
    t.append({QStringLiteral("/store/cargaDgPrenhez.php"), QStringLiteral("tb_dg_prenhez"),
              // Every code the diagnosis forms store, so every diagnosis column shows its name.
              R"([{"id":"PA","nome":"Prenha Absorvendo","sequencia":1,"abrev_prenhez":"R"},
                  {"id":"PG","nome":"Prenha Gemelar","sequencia":2,"abrev_prenhez":"G"},
                  {"id":"PN","nome":"Prenha Normal","sequencia":3,"abrev_prenhez":"P"},
                  {"id":"SD","nome":"Sem Diagnóstico","sequencia":4,"abrev_prenhez":"0"},
                  {"id":"VA","nome":"Vazia Anestro","sequencia":5,"abrev_prenhez":"A"},
                  {"id":"VC","nome":"Vazia Ciclando","sequencia":6,"abrev_prenhez":"C"},
                  {"id":"VI","nome":"Vazia Inseminada","sequencia":7,"abrev_prenhez":"I"},
                  {"id":"VS","nome":"Vazia sem Avaliação","sequencia":8,"abrev_prenhez":"V"}])",
              QStringLiteral("INSERT INTO tb_dg_prenhez VALUES('XX', 'Antigo', 9, 'X');"),
              {QStringLiteral("PA|Prenha Absorvendo|1|R"), QStringLiteral("PG|Prenha Gemelar|2|G"),
               QStringLiteral("PN|Prenha Normal|3|P"), QStringLiteral("SD|Sem Diagnostico|4|0"),
               QStringLiteral("VA|Vazia Anestro|5|A"), QStringLiteral("VC|Vazia Ciclando|6|C"),
               QStringLiteral("VI|Vazia Inseminada|7|I"), QStringLiteral("VS|Vazia sem Avaliacao|8|V")},
              QStringLiteral("sequencia"), QStringLiteral("nome")});
    // In this plain id-and-name table and the next, the service's rows replace the older row 9 and
    // accents drop, so "Central Genética" reads "Central Genetica".
    t.append({QStringLiteral("/store/cargaRacas.php"), QStringLiteral("tb_racas"),
              R"([{"id":1,"nome":"Nelore"},{"id":2,"nome":"Angus"}])",
              QStringLiteral("INSERT INTO tb_racas VALUES(9, 'Antiga');"),
              {QStringLiteral("1|Nelore"), QStringLiteral("2|Angus")}, QStringLiteral("id"), QStringLiteral("nome")});
    t.append({QStringLiteral("/store/cargaCentraisInseminacao.php"), QStringLiteral("tb_centrais_inseminacao"),
              R"([{"id":1,"nome":"Central Genética"},{"id":2,"nome":"ABS"}])",
              QStringLiteral("INSERT INTO tb_centrais_inseminacao VALUES(9, 'Antiga');"),
              {QStringLiteral("1|Central Genetica"), QStringLiteral("2|ABS")}, QStringLiteral("id"), QStringLiteral("nome")});
    // A bull made on this computer (negative id, and 0) stays; the service's old one goes.
    t.append({QStringLiteral("/store/cargaTouros.php"), QStringLiteral("tb_touros"),
              R"([{"id":100,"nome":"Touro Bravo","id_raca":1,"id_central":1,"ativo":1,"codigo_gen":500},
                  {"id":101,"nome":"Campeão","id_raca":2,"id_central":null,"ativo":1,"codigo_gen":501}])",
              QStringLiteral("INSERT INTO tb_touros(id, nome_touro, ativo) VALUES(-1, 'Touro Local', 1);"
                             "INSERT INTO tb_touros(id, nome_touro, ativo) VALUES(0, 'Touro Zero', 1);"
                             "INSERT INTO tb_touros(id, nome_touro, ativo, codigo_gen) VALUES(150, 'Touro Antigo', 1, 400);"),
              {QStringLiteral("-1|Touro Local|null|null|null|null|1|null"),
               QStringLiteral("0|Touro Zero|null|null|null|null|1|null"),
               QStringLiteral("100|Touro Bravo|1|1|null|null|1|500"),
               QStringLiteral("101|Campeao|2|null|null|null|1|501")},
              QStringLiteral("id_raca"), QStringLiteral("nome")});
    // Rows -1 and 250 stay although the service does not send them. Row 200 takes "P-001" and 700
    // over 'Velha' and 600, row 201 is added, and "P-002/23" keeps its slash.
    t.append({QStringLiteral("/store/cargaPartidasTouro.php"), QStringLiteral("tb_partidas_touro"),
              R"([{"id":200,"id_touro":100,"partida":"P-001","codigo_gen":700},
                  {"id":201,"id_touro":101,"partida":"P-002/23","codigo_gen":701}])",
              QStringLiteral("INSERT INTO tb_partidas_touro VALUES(-1, -1, 'Local', null);"
                             "INSERT INTO tb_partidas_touro VALUES(200, 100, 'Velha', 600);"
                             "INSERT INTO tb_partidas_touro VALUES(250, 100, 'Outra', 650);"),
              {QStringLiteral("-1|-1|Local|null"), QStringLiteral("200|100|P-001|700"),
               QStringLiteral("201|101|P-002/23|701"), QStringLiteral("250|100|Outra|650")},
              QStringLiteral("id_touro"), QStringLiteral("partida")});
    // Each of this table and the next expects the service's two rows, without the older row 9.
    t.append({QStringLiteral("/store/cargaExperimentos.php"), QStringLiteral("tb_experimentos"),
              R"([{"id":1,"nome":"Experimento A"},{"id":2,"nome":"Experimento B"}])",
              QStringLiteral("INSERT INTO tb_experimentos VALUES(9, 'Antigo');"),
              {QStringLiteral("1|Experimento A"), QStringLiteral("2|Experimento B")}, QStringLiteral("id"),
              QStringLiteral("nome")});
    // Both treatments carry id_experimento 1, the id of Experimento A above.
    t.append({QStringLiteral("/store/cargaTratamentos.php"), QStringLiteral("tb_tratamentos"),
              R"([{"id":1,"id_experimento":1,"nome":"Controle"},{"id":2,"id_experimento":1,"nome":"Tratado"}])",
              QStringLiteral("INSERT INTO tb_tratamentos VALUES(9, 9, 'Antigo');"),
              {QStringLiteral("1|1|Controle"), QStringLiteral("2|1|Tratado")}, QStringLiteral("id_experimento"),
              QStringLiteral("nome")});
    // id_raca_macho "1" and dias_gestacao "293", sent as strings, read as 1 and 293 like the
    // numeric values in the second row.
    t.append({QStringLiteral("/store/cargaCruzamentos.php"), QStringLiteral("tb_cruzamentos"),
              R"([{"id":1,"id_raca_macho":"1","id_raca_femea":1,"dias_gestacao":"293"},
                  {"id":2,"id_raca_macho":2,"id_raca_femea":1,"dias_gestacao":285}])",
              QStringLiteral("INSERT INTO tb_cruzamentos VALUES(9, 9, 9, 280);"),
              {QStringLiteral("1|1|1|293"), QStringLiteral("2|2|1|285")}, QStringLiteral("id"),
              QStringLiteral("dias_gestacao")});
    // Row -3 stays, row 300 takes every service value over 'Mimosa Velha' (ativo 0 to 1,
    // codigo_gen 800 to 900), and row 301's null rgd reads "null".
    t.append({QStringLiteral("/store/cargaDoadoras.php"), QStringLiteral("tb_doadoras"),
              R"([{"id":300,"id_fazenda":10,"id_raca":1,"nome":"Mimosa","rgd":"RGD-10","ativo":1,"codigo_gen":900},
                  {"id":301,"id_fazenda":11,"id_raca":2,"nome":"Estrela","rgd":null,"ativo":1,"codigo_gen":901}])",
              QStringLiteral("INSERT INTO tb_doadoras VALUES(-3, 10, 1, 'Doadora Local', 'L-1', 1, null);"
                             "INSERT INTO tb_doadoras VALUES(300, 10, 1, 'Mimosa Velha', 'R', 0, 800);"),
              {QStringLiteral("-3|10|1|Doadora Local|L-1|1|null"), QStringLiteral("300|10|1|Mimosa|RGD-10|1|900"),
               QStringLiteral("301|11|2|Estrela|null|1|901")},
              QStringLiteral("id_fazenda"), QStringLiteral("nome")});
    // "Útero infantil" reads "Utero infantil", and tipo keeps the values 1 and 2 as sent.
    t.append({QStringLiteral("/store/cargaMotivosDescarte.php"), QStringLiteral("tb_motivos_descarte"),
              R"([{"id":1,"motivo":"Cisto ovariano","tipo":1},{"id":2,"motivo":"Útero infantil","tipo":2}])",
              QStringLiteral("INSERT INTO tb_motivos_descarte VALUES(9, 'Antigo', 1);"),
              {QStringLiteral("1|Cisto ovariano|1"), QStringLiteral("2|Utero infantil|2")}, QStringLiteral("tipo"),
              QStringLiteral("motivo")});
    t.append({QStringLiteral("/store/cargaInventarioCores.php"), QStringLiteral("tb_inventarios_cores"),
              R"([{"id":1,"nome_cor":"Branca"},{"id":2,"nome_cor":"Vermelha"}])",
              QStringLiteral("INSERT INTO tb_inventarios_cores VALUES(9, 'Antiga');"),
              {QStringLiteral("1|Branca"), QStringLiteral("2|Vermelha")}, QStringLiteral("id"), QStringLiteral("nome_cor")});
    t.append({QStringLiteral("/store/cargaInventarioTipoAnimais.php"), QStringLiteral("tb_inventarios_tipo_animais"),
              R"([{"id":1,"nome_tipo_animal":"Vaca"},{"id":2,"nome_tipo_animal":"Novilha"}])",
              QStringLiteral("INSERT INTO tb_inventarios_tipo_animais VALUES(9, 'Antigo');"),
              {QStringLiteral("1|Vaca"), QStringLiteral("2|Novilha")}, QStringLiteral("id"),
              QStringLiteral("nome_tipo_animal")});
    // "Vaca Primípara" reads "Vaca Primipara"; both rows keep sexo_categoria 1, and the older row
    // 9 is gone.
    t.append({QStringLiteral("/store/cargaInventarioCategoriaAnimais.php"), QStringLiteral("tb_inventarios_categoria_animais"),
              R"([{"id":1,"id_categoria_partos":1,"nome_categoria_animal":"Novilha","sexo_categoria":1},
                  {"id":2,"id_categoria_partos":2,"nome_categoria_animal":"Vaca Primípara","sexo_categoria":1}])",
              QStringLiteral("INSERT INTO tb_inventarios_categoria_animais VALUES(9, 9, 'Antiga', 1);"),
              {QStringLiteral("1|1|Novilha|1"), QStringLiteral("2|2|Vaca Primipara|1")}, QStringLiteral("sexo_categoria"),
              QStringLiteral("nome_categoria_animal")});
    return t;
}
} // namespace

// A function-local static, so montar runs only on the first call and later calls return the same
// list.
const QList<Tabela> &Tabelas()
{
    static const QList<Tabela> tabelas = montar();
    return tabelas;
}

// Wraps a table's JSON in the service's envelope, so "[]" gives {"data":[]}; the bytes are joined
// as they are.
QByteArray Resposta(const QByteArray &dados) { return "{\"data\":" + dados + "}"; }

// base goes before every path, so base "/api" gives "/api/store/cargaRacas.php".
void Instalar(FakeWebService &servico, const QString &base)
{
    // The login and password come from form fields parsed from the POST body; any other pair gets
    // a 401 with a message in place of a token.
    servico.setHandler("POST", base + QStringLiteral("/seguranca/authenticate.php"), [](const FakeWebService::Request &r) {
        if (r.formValue(QStringLiteral("login")) != Login || r.formValue(QStringLiteral("password")) != Senha)
            return FakeWebService::Reply::json(QByteArray(R"({"message":"Usuário ou senha inválidos."})"), 401);
        return FakeWebService::Reply::json("{\"token\":\"" + Token + "\"}");
    });
    for (const Tabela &t : Tabelas()) {
        // The envelope is built once per table and captured by value, so the handler returns the
        // same bytes on every request.
        const QByteArray corpo = Resposta(t.dados);
        servico.setHandler("GET", base + t.caminho, [corpo](const FakeWebService::Request &r) {
            // The header name is found case-insensitively, but its value must equal Token exactly;
            // a missing header gives an empty value and so a 401.
            if (r.header("x-access-token") != Token)
                return FakeWebService::Reply::json(QByteArray(R"({"message":"Token inválido."})"), 401);
            return FakeWebService::Reply::json(corpo);
        });
    }
}

// Dumps every column in the table's own order, rows sorted by id, with values joined by '|'. SQL
// NULL becomes the text "null", so (21, 'Agropecuaria Boa Vista', NULL) gives "21|Agropecuaria Boa
// Vista|null". A query that fails, such as one on an unknown table, returns the single line "erro:
// " followed by the table name.
QStringList Linhas(const QString &tabela)
{
    QStringList out;
    QSqlQuery q(dmMain->ZConnection());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(tabela)))
        return {QStringLiteral("erro: ") + tabela};
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i)
            campos << (q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace FixturesCarga
