/*
 * Builds the fake service's answers for the lot downloads, as JSON objects wrapped under "data".
 * Each kind of element has a list of wire member names; elemento fills every listed member from
 * padrao unless the caller supplies a value, and estranho then swaps awkward values onto chosen
 * elements. The constructor assembles the lot lists and the per-lot answers, keying the per-lot
 * answers by id in maps. install registers one GET route per list or map, checking the token and,
 * for per-lot routes, looking up the id_lote query item. The routes capture this and read the
 * answers and the token at request time, so the object must outlive the service's use of them.
 */
#include "support/FixturesDownloads.h"

#include "support/FakeWebService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {
// The members the service sends for each kind of element, under their wire names.
const QStringList kMembrosLoteIatf = {"id", "nome_lote", "id_fazenda", "id_estacao_monta", "id_programa_fomento",
                                      "qtd_animais", "data_lib_touro", "data_importacao", "hora_importacao",
                                      "data_inseminacao"};

const QStringList kMembrosIatf = {
    "id_animal", "id_lote", "numero_animal", "numero_chip", "numero_sisbov", "id_tecnico", "id_inseminador",
    "id_categoria_partos", "id_raca", "data_inseminacao", "hora_inseminacao", "manejo", "id_touro", "partida_touro",
    "ecc", "escore_cio", "status_implante", "descongelador_semen", "presenca_bezerro", "suplemento_p4",
    "vacina_reprodutiva", "suplemento_gordura", "suplemento_vitaminico", "ciclicidade", "data_inicio_protocolo",
    "id_implante", "id_estrogeno", "dose_estrogeno", "data_luteolise1", "id_produto_luteolise1", "dose_luteolise1",
    "data_luteolise2", "id_produto_luteolise2", "dose_luteolise2", "data_estimulo_folicular",
    "id_produto_estimulo_folicular", "dose_estimulo_folicular", "data_estimulo_folicular2",
    "id_produto_estimulo_folicular2", "dose_estimulo_folicular2", "estimulo_folicular_final",
    "data_estimulo_ovulatorio", "id_produto_estimulo_ovulatorio", "dose_estimulo_ovulatorio",
    "data_retirada_implante", "uso_implante", "tipo_saida_brete", "peso_animal", "temperatura_retal",
    "id_programa_fomento", "id_experimento", "id_tratamento", "diametro_folicular_direito",
    "diametro_folicular_esquerdo", "obs", "data_hora_op"};

const QStringList kMembrosDg = {"id_animal", "id_lote", "numero_animal", "numero_chip", "numero_sisbov", "id_raca",
                                "id_categoria_partos", "data_dg", "dg_prenhez", "dg_prenhez_anterior",
                                "dias_inseminacao", "id_touro", "partida_touro", "ecc", "data_ultima_inseminacao",
                                "origem_animal", "dias_gestacao", "origem_prenhez", "data_prev_parto",
                                "id_programa_fomento", "ecc_dg", "peso_animal", "obs", "data_hora_op",
                                "id_tecnico_us"};

// Records without an origin are keyed by a bare "id" rather than "id_animal", and carry the five
// diag_dg results.
const QStringList kMembrosSemOrigem = {"id", "id_lote", "data", "numero_animal", "numero_chip", "numero_sisbov",
                                       "dg_anterior", "dg_final", "dias_gestacao", "inseminada", "evento", "id_raca",
                                       "id_categoria_partos", "diag_dg1", "diag_dg2", "diag_dg3", "diag_dg4",
                                       "diag_dg5", "data_prev_parto", "obs"};

const QStringList kMembrosPreLoteIatf = {
    "id", "nome_lote", "id_fazenda", "id_estacao_monta", "id_programa_fomento", "qtd_animais", "id_raca",
    "id_categoria_partos", "data_media_parto", "data_importacao", "hora_importacao", "data_inicio_protocolo",
    "id_implante", "id_estrogeno", "dose_estrogeno", "uso_implante", "data_inseminacao", "hora_inseminacao",
    "data_luteolise1", "id_produto_luteolise1", "dose_luteolise1", "data_luteolise2", "id_produto_luteolise2",
    "dose_luteolise2", "data_estimulo_folicular", "id_produto_estimulo_folicular", "dose_estimulo_folicular",
    "data_estimulo_folicular2", "id_produto_estimulo_folicular2", "dose_estimulo_folicular2",
    "estimulo_folicular_final", "data_estimulo_ovulatorio", "id_produto_estimulo_ovulatorio",
    "dose_estimulo_ovulatorio", "data_retirada_implante", "dias_lib_touro", "informar_touro"};

// Pre-lot animals point to their group through id_pre_lote, not id_lote.
const QStringList kMembrosAnimalPreLoteIatf = {
    "id_animal", "id_pre_lote", "numero_animal", "numero_chip", "numero_sisbov", "id_raca", "id_categoria_partos",
    "ecc", "peso_animal", "id_touro", "presenca_bezerro", "suplemento_p4", "vacina_reprodutiva", "suplemento_gordura",
    "suplemento_vitaminico", "ciclicidade", "uso_implante", "id_programa_fomento", "id_experimento", "id_tratamento",
    "obs", "data_hora_op"};

const QStringList kMembrosLoteApenasDg = {"id", "id_fazenda", "nome_lote", "id_estacao_monta", "qtd_animais",
                                          "id_experimento", "id_tratamento", "data_importacao", "hora_importacao"};

const QStringList kMembrosApDg = {"id_animal", "id_lote", "numero_animal", "numero_chip", "numero_sisbov",
                                  "id_raca", "id_categoria_partos", "data_dg", "dg_prenhez", "dg_prenhez_anterior",
                                  "dias_gestacao", "data_prev_parto", "ecc_dg", "id_experimento", "id_tratamento",
                                  "peso_animal", "obs", "data_hora_op"};

const QStringList kMembrosLoteTetf = {"id", "nome_lote", "id_fazenda", "id_estacao_monta", "id_programa_fomento",
                                      "qtd_animais", "data_transferencia", "dias_lib_touro", "data_lib_touro",
                                      "data_importacao", "hora_importacao"};

const QStringList kMembrosTetf = {
    "id_animal", "id_lote", "numero_receptora", "numero_chip", "numero_sisbov", "numero_registro",
    "id_categoria_partos", "id_raca", "id_doadora", "id_touro", "data_transferencia", "hora_transferencia",
    "id_tecnico", "ecc", "temperatura_retal", "peso_animal", "descongelador_embriao", "presenca_bezerro",
    "suplemento_p4", "vacina_reprodutiva", "suplemento_gordura", "suplemento_vitaminico", "status_implante",
    "data_inicio_protocolo", "id_implante", "id_estrogeno", "dose_estrogeno", "data_luteolise1",
    "id_produto_luteolise1", "dose_luteolise1", "data_luteolise2", "id_produto_luteolise2", "dose_luteolise2",
    "data_estimulo_folicular", "id_produto_estimulo_folicular", "dose_estimulo_folicular",
    "data_estimulo_folicular2", "id_produto_estimulo_folicular2", "dose_estimulo_folicular2",
    "estimulo_folicular_final", "dose_gnrh", "data_retirada_implante", "uso_implante", "classe_embriao",
    "estagio_embriao", "qualidade_embriao", "data_aspiracao", "corpo_luteo", "doppler", "id_programa_fomento",
    "id_experimento", "id_tratamento", "obs", "data_hora_op"};

const QStringList kMembrosTeDg = {"id_animal", "id_lote", "numero_receptora", "numero_chip", "numero_sisbov",
                                  "numero_registro", "id_raca", "id_categoria_partos", "id_touro", "id_doadora",
                                  "id_raca_doadora", "id_tecnico", "data_dg", "dias_transferencia", "dg_prenhez",
                                  "dg_prenhez_anterior", "data_ultima_transferencia", "origem_animal",
                                  "dias_gestacao", "origem_prenhez", "sexo_prenhez", "ecc_te", "ecc_dg",
                                  "data_prev_parto", "peso_animal_te", "peso_animal_dg", "obs", "data_hora_op",
                                  "id_tecnico_us"};

const QStringList kMembrosPreLoteTetf = {
    "id", "nome_lote", "id_fazenda", "id_estacao_monta", "id_programa_fomento", "qtd_animais", "id_raca",
    "id_categoria_partos", "data_importacao", "hora_importacao", "data_inicio_protocolo", "id_implante",
    "id_estrogeno", "dose_estrogeno", "uso_implante", "data_transferencia", "hora_transferencia", "data_luteolise1",
    "id_produto_luteolise1", "dose_luteolise1", "data_luteolise2", "id_produto_luteolise2", "dose_luteolise2",
    "data_estimulo_folicular", "id_produto_estimulo_folicular", "dose_estimulo_folicular",
    "data_estimulo_folicular2", "id_produto_estimulo_folicular2", "dose_estimulo_folicular2",
    "estimulo_folicular_final", "data_estimulo_ovulatorio", "id_produto_estimulo_ovulatorio",
    "dose_estimulo_ovulatorio", "data_retirada_implante", "data_gnrh", "id_produto_gnrh", "dose_gnrh",
    "dias_lib_touro"};

const QStringList kMembrosAnimalPreLoteTetf = {
    "id_animal", "id_pre_lote", "numero_receptora", "numero_chip", "numero_sisbov", "numero_registro", "id_raca",
    "id_categoria_partos", "ecc", "peso_animal", "presenca_bezerro", "suplemento_p4", "vacina_reprodutiva",
    "suplemento_gordura", "suplemento_vitaminico", "ciclicidade", "uso_implante", "id_programa_fomento",
    "id_experimento", "id_tratamento", "obs", "data_hora_op"};

// A plain value for a member, by the shape of its name.
QJsonValue padrao(const QString &m, const QString &numero)
{
    // Tested before the "data" prefix, which would otherwise give this member a date without the
    // time.
    if (m == QLatin1String("data_hora_op"))
        return QStringLiteral("2026-03-10 08:00:00");
    if (m.startsWith(QLatin1String("data")))
        return QStringLiteral("2026-03-10");
    if (m.startsWith(QLatin1String("hora")))
        return QStringLiteral("08:00:00");
    if (m.startsWith(QLatin1String("numero")))
        return numero;
    // Every measure-like member (doses, ecc, ecc_dg, ecc_te, peso_animal_te, temperature,
    // diameters) gets the same fractional 2.5.
    if (m.startsWith(QLatin1String("dose_")) || m.startsWith(QLatin1String("ecc")) || m.startsWith(QLatin1String("peso"))
        || m.startsWith(QLatin1String("temperatura")) || m.startsWith(QLatin1String("diametro")))
        return 2.5;
    // Every day count, such as dias_gestacao, dias_transferencia and dias_lib_touro, defaults to
    // 30; animalTeDg builds on this value.
    if (m.startsWith(QLatin1String("dias_")))
        return 30;
    // Covers dg_prenhez, dg_prenhez_anterior, dg_anterior, dg_final and diag_dg1 to diag_dg5
    // alike.
    if (m.startsWith(QLatin1String("dg_")) || m.startsWith(QLatin1String("diag_")))
        return QStringLiteral("PN");
    if (m.startsWith(QLatin1String("origem_")))
        return QStringLiteral("IATF1");
    if (m == QLatin1String("manejo"))
        return QStringLiteral("M");
    if (m == QLatin1String("status_implante"))
        return QStringLiteral("R");
    if (m == QLatin1String("ciclicidade"))
        return QStringLiteral("S");
    // The yes/no flags all default to "S", so estranho's "N" and lowercase "s" stand out from the
    // defaults.
    if (m.startsWith(QLatin1String("descongelador")) || m.startsWith(QLatin1String("suplemento"))
        || m == QLatin1String("presenca_bezerro") || m == QLatin1String("vacina_reprodutiva")
        || m == QLatin1String("inseminada"))
        return QStringLiteral("S");
    if (m == QLatin1String("partida_touro"))
        return QStringLiteral("P-01");
    if (m == QLatin1String("estimulo_folicular_final"))
        return QStringLiteral("eCG");
    if (m == QLatin1String("qualidade_embriao"))
        return QStringLiteral("A");
    if (m == QLatin1String("corpo_luteo"))
        return QStringLiteral("CL1");
    if (m == QLatin1String("evento"))
        return QStringLiteral("DG1");
    if (m == QLatin1String("sexo_prenhez"))
        return QStringLiteral("F");
    if (m == QLatin1String("obs"))
        return QStringLiteral("sem alteração");
    if (m == QLatin1String("qtd_animais"))
        return 3;
    // These two are tested before the "id_" catch-all below, so they carry the class constants
    // instead of 1.
    if (m == QLatin1String("id_fazenda"))
        return DownloadFixtures::Fazenda;
    if (m == QLatin1String("id_estacao_monta"))
        return DownloadFixtures::Estacao;
    // Catch-all for foreign keys and coded fields; a bare "id" has no underscore and so falls
    // through to null, which is why every builder passes "id" or "id_animal" itself.
    if (m.startsWith(QLatin1String("id_")) || m == QLatin1String("escore_cio") || m == QLatin1String("uso_implante")
        || m == QLatin1String("tipo_saida_brete") || m == QLatin1String("classe_embriao")
        || m == QLatin1String("estagio_embriao") || m == QLatin1String("doppler")
        || m == QLatin1String("informar_touro"))
        return 1;
    // Anything unmatched, such as nome_lote or numero_* on a header built with an empty number, is
    // sent as JSON null.
    return QJsonValue::Null;
}

// Only the members in membros appear in the result; a key in valores that is not in the list is
// dropped, and an overriding value wins over padrao even when it is null.
QJsonObject elemento(const QStringList &membros, const QString &numero, const QJsonObject &valores)
{
    QJsonObject o;
    for (const QString &m : membros)
        o.insert(m, valores.contains(m) ? valores.value(m) : padrao(m, numero));
    return o;
}

// Wraps a payload the way the service does, e.g. {"data": {"lote": ..., "iatf1": [...]}}.
QJsonObject resposta(const QJsonObject &dados) { return QJsonObject{{"data", dados}}; }

QJsonArray lista(std::initializer_list<QJsonObject> elementos)
{
    QJsonArray a;
    for (const QJsonObject &e : elementos)
        a.append(e);
    return a;
}

// The values that test the renderings, on the first element of a record.
QJsonObject estranho(QJsonObject e)
{
    // Replaces a member only if the element already has it, so each kind keeps exactly its own
    // member set; e.g. numero_receptora is left out of an IATF animal.
    const auto troca = [&e](const char *m, const QJsonValue &v) {
        if (e.contains(QLatin1String(m)))
            e.insert(QLatin1String(m), v);
    };
    // The same text goes on whichever number member the kind carries: spaces at both ends, an
    // apostrophe, an accent, a semicolon and a percent sign.
    troca("numero_animal", QStringLiteral("  Mimosa d'Ávila; 10%  "));
    troca("numero_receptora", QStringLiteral("  Mimosa d'Ávila; 10%  "));
    troca("numero_registro", QStringLiteral("  Mimosa d'Ávila; 10%  "));
    troca("obs", QStringLiteral(" Olho d'água: ração; 5% "));
    // Each coded value here differs from padrao's default ("M", "R", "S"), so a reader that
    // ignores the sent value shows up.
    troca("manejo", QStringLiteral("T"));
    troca("status_implante", QStringLiteral("D"));
    troca("ciclicidade", QStringLiteral("N"));
    troca("presenca_bezerro", QStringLiteral("N"));
    troca("suplemento_p4", QStringLiteral("s"));
    // Fractional values other than the 2.5 default, and product ids 41 and 42 instead of 1.
    troca("ecc", 3.25);
    troca("peso_animal", 412.5);
    troca("id_produto_luteolise1", 41);
    troca("id_produto_estimulo_folicular", 42);
    // An earlier date than the 2026-03-10 every other data member gets.
    troca("data_estimulo_folicular", QStringLiteral("2026-03-01"));
    troca("dg_prenhez", QStringLiteral("VC"));
    return e;
}

// A missing or non-numeric id_lote reads as 0; on a miss *achou becomes false and an empty object
// is returned, which install turns into a 404. achou must not be null.
QJsonObject porId(const QMap<int, QJsonObject> &respostas, const FakeWebService::Request &r, bool *achou)
{
    const int id = r.query.queryItemValue(QStringLiteral("id_lote")).toInt();
    *achou = respostas.contains(id);
    return respostas.value(id);
}
} // namespace

// Lot headers have no numero_ members, so an empty number is passed and only id and nome_lote
// differ from the defaults.
QJsonObject DownloadFixtures::cabecalhoLoteIatf(int id, const QString &nome)
{
    return elemento(kMembrosLoteIatf, QString(), {{"id", id}, {"nome_lote", nome}});
}
// Per-animal builders: the animal id and its lot id are fixed by the caller, and numero feeds
// every numero_ member, so numero_animal, numero_chip and numero_sisbov all read e.g. "101".
QJsonObject DownloadFixtures::animalIatf(int idAnimal, int idLote, const QString &numero)
{
    return elemento(kMembrosIatf, numero, {{"id_animal", idAnimal}, {"id_lote", idLote}});
}
QJsonObject DownloadFixtures::animalDg(int idAnimal, int idLote, const QString &numero)
{
    return elemento(kMembrosDg, numero, {{"id_animal", idAnimal}, {"id_lote", idLote}});
}
QJsonObject DownloadFixtures::animalSemOrigem(int id, int idLote, const QString &numero)
{
    return elemento(kMembrosSemOrigem, numero, {{"id", id}, {"id_lote", idLote}});
}
QJsonObject DownloadFixtures::cabecalhoPreLoteIatf(int id, const QString &nome)
{
    return elemento(kMembrosPreLoteIatf, QString(), {{"id", id}, {"nome_lote", nome}});
}
QJsonObject DownloadFixtures::animalPreLoteIatf(int idAnimal, int idPreLote, const QString &numero)
{
    return elemento(kMembrosAnimalPreLoteIatf, numero, {{"id_animal", idAnimal}, {"id_pre_lote", idPreLote}});
}
QJsonObject DownloadFixtures::cabecalhoLoteApenasDg(int id, const QString &nome)
{
    return elemento(kMembrosLoteApenasDg, QString(), {{"id", id}, {"nome_lote", nome}});
}
QJsonObject DownloadFixtures::animalApenasDg(int idAnimal, int idLote, const QString &numero)
{
    return elemento(kMembrosApDg, numero, {{"id_animal", idAnimal}, {"id_lote", idLote}});
}
QJsonObject DownloadFixtures::cabecalhoLoteTetf(int id, const QString &nome)
{
    return elemento(kMembrosLoteTetf, QString(), {{"id", id}, {"nome_lote", nome}});
}
QJsonObject DownloadFixtures::animalTetf(int idAnimal, int idLote, const QString &numero)
{
    return elemento(kMembrosTetf, numero, {{"id_animal", idAnimal}, {"id_lote", idLote}, {"origem_animal", "TETF1"}});
}
// dias_gestacao comes out as 37: padrao gives 30 for dias_transferencia, and 7 is added; both
// origin members are set to "TETF1".
QJsonObject DownloadFixtures::animalTeDg(int idAnimal, int idLote, const QString &numero)
{
    // A transfer's gestation counts the embryo's 7 days beyond the days since transfer.
    return elemento(kMembrosTeDg, numero,
                    {{"id_animal", idAnimal}, {"id_lote", idLote}, {"origem_animal", "TETF1"}, {"origem_prenhez", "TETF1"},
                     {"dias_gestacao", padrao(QStringLiteral("dias_transferencia"), numero).toInt() + 7}});
}
QJsonObject DownloadFixtures::cabecalhoPreLoteTetf(int id, const QString &nome)
{
    return elemento(kMembrosPreLoteTetf, QString(), {{"id", id}, {"nome_lote", nome}});
}
QJsonObject DownloadFixtures::animalPreLoteTetf(int idAnimal, int idPreLote, const QString &numero)
{
    return elemento(kMembrosAnimalPreLoteTetf, numero, {{"id_animal", idAnimal}, {"id_pre_lote", idPreLote}});
}

// Built directly rather than through elemento: the lot key is id_lote_tetf or id_lote_iatf by the
// flag, and the chip is derived from the id, e.g. 9001 gives "9820009001".
QJsonObject DownloadFixtures::animalConferencia(int idAnimal, int idLote, bool tetf, const QString &numero)
{
    QJsonObject o{{"id_animal", idAnimal},
                  {tetf ? "id_lote_tetf" : "id_lote_iatf", idLote},
                  {"id_fazenda", Fazenda},
                  {"id_pessoa", 5},
                  {"id_estacao_monta", Estacao},
                  {"numero_animal", numero},
                  {"numero_chip", QStringLiteral("982000%1").arg(idAnimal)},
                  {"numero_sisbov", QJsonValue::Null},
                  {"id_raca", 1},
                  {"id_categoria_partos", 2}};
    // Only transfer animals get a registration number, e.g. "RG-9001".
    if (tetf)
        o.insert(QStringLiteral("numero_registro"), QStringLiteral("RG-%1").arg(idAnimal));
    return o;
}

// Returns a full lot answer for load tests: five rounds, each holding the same animals
// primeiroAnimal to primeiroAnimal + animais - 1 in both iatfN and dgN; with animais 0 every round
// is an empty array.
QJsonObject DownloadFixtures::loteIatfGrande(int id, int animais, int primeiroAnimal)
{
    QJsonObject dados{{"lote", cabecalhoLoteIatf(id, QStringLiteral("Lote %1").arg(id))}};
    for (int rodada = 1; rodada <= 5; ++rodada) {
        QJsonArray iatf, dg;
        for (int n = 0; n < animais; ++n) {
            // Numbers are zero-padded to five digits, so n = 0 gives "00001" and n = 41 gives
            // "00042".
            const QString numero = QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
            iatf.append(animalIatf(primeiroAnimal + n, id, numero));
            dg.append(animalDg(primeiroAnimal + n, id, numero));
        }
        dados.insert(QStringLiteral("iatf%1").arg(rodada), iatf);
        dados.insert(QStringLiteral("dg%1").arg(rodada), dg);
    }
    // sem_origem is present but empty, unlike the null used for the second IATF lot.
    dados.insert(QStringLiteral("sem_origem"), QJsonArray());
    return resposta(dados);
}

// Edits an answer in place; an indice below 0 targets a member of "data" itself and ignores
// nomeLista, and an undefined valor removes the member instead of setting it.
void DownloadFixtures::alterar(QJsonObject &resp, const QString &nomeLista, int indice, const QString &membro,
                               const QJsonValue &valor)
{
    // QJsonObject and QJsonArray values are copies, so each level is edited and then written back
    // up the chain, ending at resp.
    QJsonObject dados = resp.value(QStringLiteral("data")).toObject();
    if (indice < 0) {
        if (valor.isUndefined())
            dados.remove(membro);
        else
            dados.insert(membro, valor);
    } else {
        // indice must be a valid position in the named array, since the element is read with at()
        // and stored back with replace().
        QJsonArray a = dados.value(nomeLista).toArray();
        QJsonObject e = a.at(indice).toObject();
        if (valor.isUndefined())
            e.remove(membro);
        else
            e.insert(membro, valor);
        a.replace(indice, e);
        dados.insert(nomeLista, a);
    }
    resp.insert(QStringLiteral("data"), dados);
}

// Fills every answer once; install serves them as they stand when each request arrives, so a test
// may call alterar on these members before or after installing.
DownloadFixtures::DownloadFixtures()
{
    // The IATF list answer carries three lists; the second lot has null nome_raca and
    // data_inseminacao, and qtd_animais 3 matches the three animals in the first lot's round 1.
    listaIatf = resposta(QJsonObject{
        {"iatf", lista({QJsonObject{{"id", LoteIatf},
                                    {"nome_lote", QStringLiteral("Lote d'Água Fria; 1%")},
                                    {"nome_raca", QStringLiteral("Nelore")},
                                    {"qtd_animais", 3},
                                    {"data_inseminacao", QStringLiteral("2026-03-10")}},
                        QJsonObject{{"id", OutroLoteIatf},
                                    {"nome_lote", QStringLiteral("Lote Dois")},
                                    {"nome_raca", QJsonValue::Null},
                                    {"qtd_animais", 2},
                                    {"data_inseminacao", QJsonValue::Null}}})},
        {"pre_lote", lista({QJsonObject{{"id", PreLoteIatf},
                                        {"nome_lote", QStringLiteral("Pré-Lote Novilhas")},
                                        {"nome_raca", QStringLiteral("Angus")},
                                        {"qtd_animais", 2},
                                        {"data_inicio_protocolo", QStringLiteral("2026-02-28")}}})},
        {"apenas_dg", lista({QJsonObject{{"id", LoteApenasDg},
                                         {"nome_lote", QStringLiteral("Só Diagnóstico")},
                                         {"nome_raca", QStringLiteral("Nelore")},
                                         {"qtd_animais", 2},
                                         {"data_inseminacao", QStringLiteral("2026-03-10")}}})},
    });
    listaTetf = resposta(QJsonObject{
        {"tetf", lista({QJsonObject{{"id", LoteTetf},
                                    {"nome_lote", QStringLiteral("Receptoras Março")},
                                    {"nome_raca", QStringLiteral("Girolando")},
                                    {"qtd_animais", 2},
                                    {"data_transferencia", QStringLiteral("2026-03-12")}}})},
        {"pre_lote", lista({QJsonObject{{"id", PreLoteTetf},
                                        {"nome_lote", QStringLiteral("Pré-Lote Receptoras")},
                                        {"nome_raca", QStringLiteral("Girolando")},
                                        {"qtd_animais", 2},
                                        {"data_inicio_protocolo", QStringLiteral("2026-03-01")}}})},
    });
    // The checking list names the IATF lot without the "; 1%" suffix its own list uses; its counts
    // 2 and 1 match the animals in conferenciaIatf and conferenciaTetf.
    listaConferencia = resposta(QJsonObject{
        {"lotes_iatf", lista({QJsonObject{{"id_lote_iatf", LoteIatf},
                                          {"nome_lote", QStringLiteral("Lote d'Água Fria")},
                                          {"qtd_animais", 2},
                                          {"data_inseminacao", QStringLiteral("2026-03-10")}}})},
        {"lotes_tetf", lista({QJsonObject{{"id_lote_tetf", LoteTetf},
                                          {"nome_lote", QStringLiteral("Receptoras Março")},
                                          {"qtd_animais", 1},
                                          {"data_transferencia", QStringLiteral("2026-03-12")}}})},
    });

    const int l = LoteIatf;
    // Round 1 holds animals 700101 to 700103, the first with awkward values, and the record
    // without origin has its own id 7001001 and number "999".
    QJsonObject lote{{"lote", cabecalhoLoteIatf(l, QStringLiteral("Lote d'Água Fria; 1%"))},
                     {"iatf1", lista({estranho(animalIatf(700101, l, "101")), animalIatf(700102, l, "102"),
                                      animalIatf(700103, l, "103")})},
                     {"dg1", lista({estranho(animalDg(700101, l, "101")), animalDg(700102, l, "102"),
                                    animalDg(700103, l, "103")})},
                     {"sem_origem", lista({estranho(animalSemOrigem(7001001, l, "999"))})}};
    // Only 700103 takes part in rounds 2 to 5, so it appears in all five rounds while 700101 and
    // 700102 stop after the first.
    for (int rodada = 2; rodada <= 5; ++rodada) {
        lote.insert(QStringLiteral("iatf%1").arg(rodada), lista({animalIatf(700103, l, "103")}));
        lote.insert(QStringLiteral("dg%1").arg(rodada), lista({animalDg(700103, l, "103")}));
    }
    lotesIatf.insert(l, resposta(lote));

    // The second lot tests absent data: sem_origem is null, iatf2 to iatf5 are empty arrays and
    // every dgN is null.
    QJsonObject outro{{"lote", cabecalhoLoteIatf(OutroLoteIatf, QStringLiteral("Lote Dois"))},
                      {"iatf1", lista({animalIatf(700201, OutroLoteIatf, "201"), animalIatf(700202, OutroLoteIatf, "202")})},
                      {"sem_origem", QJsonValue::Null}};
    for (int rodada = 1; rodada <= 5; ++rodada) {
        if (rodada > 1)
            outro.insert(QStringLiteral("iatf%1").arg(rodada), QJsonArray());
        outro.insert(QStringLiteral("dg%1").arg(rodada), QJsonValue::Null);
    }
    lotesIatf.insert(OutroLoteIatf, resposta(outro));

    // Two pre-lot heifers, the first with awkward values.
    preLotesIatf.insert(PreLoteIatf, resposta(QJsonObject{
                                         {"pre_lote", cabecalhoPreLoteIatf(PreLoteIatf, QStringLiteral("Pré-Lote Novilhas"))},
                                         {"animais", lista({estranho(animalPreLoteIatf(710101, PreLoteIatf, "N1")),
                                                            animalPreLoteIatf(710102, PreLoteIatf, "N2")})}}));

    // The diagnosis-only lot has each way of sending nothing: dg3 is an empty array, dg4 is null
    // and dg5 is absent, while dg2 keeps only 720102.
    lotesApenasDg.insert(LoteApenasDg,
                         resposta(QJsonObject{{"lote", cabecalhoLoteApenasDg(LoteApenasDg, QStringLiteral("Só Diagnóstico"))},
                                              {"dg1", lista({estranho(animalApenasDg(720101, LoteApenasDg, "A1")),
                                                             animalApenasDg(720102, LoteApenasDg, "A2")})},
                                              {"dg2", lista({animalApenasDg(720102, LoteApenasDg, "A2")})},
                                              {"dg3", QJsonArray()},
                                              {"dg4", QJsonValue::Null}}));

    const int t = LoteTetf;
    // Round 1 has recipients 800101 and 800102, with the first one's transfer and diagnosis both
    // carrying awkward values.
    QJsonObject loteTetf{{"lote", cabecalhoLoteTetf(t, QStringLiteral("Receptoras Março"))},
                         {"tetf1", lista({estranho(animalTetf(800101, t, "R1")), animalTetf(800102, t, "R2")})},
                         {"dg1", lista({estranho(animalTeDg(800101, t, "R1")), animalTeDg(800102, t, "R2")})}};
    // The later diagnoses carry the awkward texts too, on the recipient's own numbers.
    QJsonObject dgR2 = estranho(animalTeDg(800102, t, "R2"));
    // On a transfer diagnosis estranho changes numero_receptora, numero_registro, obs and
    // dg_prenhez; resetting the two numbers to "R2" leaves the awkward obs and the "VC" result on
    // R2's record.
    for (const char *numero : {"numero_receptora", "numero_registro"})
        dgR2.insert(QLatin1String(numero), QStringLiteral("R2"));
    // Only R2 continues through rounds 2 to 4, and the transfer lot has no fifth round.
    for (int rodada = 2; rodada <= 4; ++rodada) {
        loteTetf.insert(QStringLiteral("tetf%1").arg(rodada), lista({animalTetf(800102, t, "R2")}));
        loteTetf.insert(QStringLiteral("dg%1").arg(rodada), lista({dgR2}));
    }
    lotesTetf.insert(t, resposta(loteTetf));

    preLotesTetf.insert(PreLoteTetf,
                        resposta(QJsonObject{
                            {"pre_lote", cabecalhoPreLoteTetf(PreLoteTetf, QStringLiteral("Pré-Lote Receptoras"))},
                            {"animais", lista({estranho(animalPreLoteTetf(810101, PreLoteTetf, "PR1")),
                                               animalPreLoteTetf(810102, PreLoteTetf, "PR2")})}}));

    // Animal 9001 is used in both checking answers, with the awkward name only on the IATF side.
    conferenciaIatf.insert(LoteIatf, resposta(QJsonObject{
                                         {"animais", lista({animalConferencia(9001, LoteIatf, false, "Mimosa d'Ávila"),
                                                            animalConferencia(9002, LoteIatf, false, "102")})}}));
    conferenciaTetf.insert(LoteTetf, resposta(QJsonObject{
                                         {"animais", lista({animalConferencia(9001, LoteTetf, true, "R1")})}}));
}

// Registers ten GET routes under base: three fixed lists and seven answers looked up by id_lote;
// base is read here, while the token and the answers are read when each request arrives.
void DownloadFixtures::install(FakeWebService &service) const
{
    // Wraps an answer function, taking the request and a found flag, in the shared token check and
    // in the 404 for an unknown lot.
    const auto rota = [this, &service](const char *caminho, auto answer) {
        service.setHandler("GET", base + QLatin1String(caminho),
                           [this, answer](const FakeWebService::Request &r) -> FakeWebService::Reply {
                               // An empty token turns the check off; otherwise a missing or
                               // different x-access-token header gets a 401 before any answer is
                               // looked up.
                               if (!token.isEmpty() && r.header("x-access-token") != token)
                                   return FakeWebService::Reply::json(R"({"message":"Token inválido"})", 401);
                               // Starts as found, so routes whose answers ignore the flag never
                               // reply 404.
                               bool achou = true;
                               const QJsonObject corpo = answer(r, &achou);
                               if (!achou)
                                   return FakeWebService::Reply::json(R"({"message":"Lote não encontrado"})", 404);
                               return FakeWebService::Reply::json(QJsonDocument(corpo));
                           });
    };
    // The list routes ignore the request and the flag and always return the whole list.
    rota("/store/listaLotesIatf.php", [this](const FakeWebService::Request &, bool *) { return listaIatf; });
    rota("/store/listaLotesTetf.php", [this](const FakeWebService::Request &, bool *) { return listaTetf; });
    rota("/store/listaLotesConferencia.php", [this](const FakeWebService::Request &, bool *) { return listaConferencia; });
    // Per-lot routes return 404 for an id_lote absent from their map, including a missing or
    // non-numeric parameter read as 0.
    rota("/store/cargaLotesIatf.php", [this](const FakeWebService::Request &r, bool *a) { return porId(lotesIatf, r, a); });
    rota("/store/cargaPreLotesIatf.php",
         [this](const FakeWebService::Request &r, bool *a) { return porId(preLotesIatf, r, a); });
    rota("/store/cargaLotesApenasDg.php",
         [this](const FakeWebService::Request &r, bool *a) { return porId(lotesApenasDg, r, a); });
    rota("/store/cargaLotesTetf.php", [this](const FakeWebService::Request &r, bool *a) { return porId(lotesTetf, r, a); });
    rota("/store/cargaPreLotesTetf.php",
         [this](const FakeWebService::Request &r, bool *a) { return porId(preLotesTetf, r, a); });
    rota("/store/cargaAnimaisConferenciaIatf.php",
         [this](const FakeWebService::Request &r, bool *a) { return porId(conferenciaIatf, r, a); });
    rota("/store/cargaAnimaisConferenciaTetf.php",
         [this](const FakeWebService::Request &r, bool *a) { return porId(conferenciaTetf, r, a); });
}
