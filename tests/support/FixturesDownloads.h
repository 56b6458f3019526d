#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

class FakeWebService;

// The web service's side of the lot lists, the downloads of lots and pre-lots and
// the animals for checking: one set of answers, for farm 10 and season 1 (the
// demo data's), served by install(). The handlers read the answers when a request
// arrives, so a test may change them after installing.
//
//   IATF list: lots 7001 and 7002, pre-lot 7101, diagnosis-only lot 7201
//   TETF list: lot 8001, pre-lot 8101
//   checking list: IATF lot 7001, TETF lot 8001
//   lot 7001: header, IATF1 and DG1 of 3 animals, IATF2 to IATF5 and DG2 to DG5 of
//             1 animal, 1 animal without origin
//   lot 7002: header, IATF1 of 2 animals
//   pre-lot 7101: header, 2 animals;  diagnosis-only lot 7201: header, DG1 of 2, DG2 of 1
//   TETF lot 8001: header, TETF1 and DG1 of 2 animals, TETF2 to TETF4 and DG2 to DG4 of 1
//   TETF pre-lot 8101: header, 2 animals
//   animals for checking: 2 in IATF lot 7001, 1 in TETF lot 8001 (animal 9001 is in both)
// Element 1 of the first list of each record carries the awkward values: an
// apostrophe, accents, ";" and "%" in its texts and the letter codes at their edges.
class DownloadFixtures
{
public:
    static constexpr int Fazenda = 10;
    static constexpr int Estacao = 1;
    static constexpr int LoteIatf = 7001;
    static constexpr int OutroLoteIatf = 7002;
    static constexpr int PreLoteIatf = 7101;
    static constexpr int LoteApenasDg = 7201;
    static constexpr int LoteTetf = 8001;
    static constexpr int PreLoteTetf = 8101;

    DownloadFixtures();

    QString base = QStringLiteral("/wsmorvanta/php");
    // When set, a request without this access token is answered 401.
    QByteArray token;

    // Whole answers ({"data": ...}).
    QJsonObject listaIatf, listaTetf, listaConferencia;
    // Answers by the "id_lote" of the request; an id without one is answered 404.
    QMap<int, QJsonObject> lotesIatf, preLotesIatf, lotesApenasDg, lotesTetf, preLotesTetf;
    QMap<int, QJsonObject> conferenciaIatf, conferenciaTetf;

    // The routes read this object: it must outlive them (or the service).
    void install(FakeWebService &service) const;

    // Element builders: every member the service sends, with plain values.
    static QJsonObject cabecalhoLoteIatf(int id, const QString &nome);
    static QJsonObject animalIatf(int idAnimal, int idLote, const QString &numero);
    static QJsonObject animalDg(int idAnimal, int idLote, const QString &numero);
    static QJsonObject animalSemOrigem(int id, int idLote, const QString &numero);
    static QJsonObject cabecalhoPreLoteIatf(int id, const QString &nome);
    static QJsonObject animalPreLoteIatf(int idAnimal, int idPreLote, const QString &numero);
    static QJsonObject cabecalhoLoteApenasDg(int id, const QString &nome);
    static QJsonObject animalApenasDg(int idAnimal, int idLote, const QString &numero);
    static QJsonObject cabecalhoLoteTetf(int id, const QString &nome);
    static QJsonObject animalTetf(int idAnimal, int idLote, const QString &numero);
    static QJsonObject animalTeDg(int idAnimal, int idLote, const QString &numero);
    static QJsonObject cabecalhoPreLoteTetf(int id, const QString &nome);
    static QJsonObject animalPreLoteTetf(int idAnimal, int idPreLote, const QString &numero);
    static QJsonObject animalConferencia(int idAnimal, int idLote, bool tetf, const QString &numero);

    // A lot answer with IATF1 to IATF5 and DG1 to DG5 of n animals each (ids from primeiroAnimal).
    static QJsonObject loteIatfGrande(int id, int animais, int primeiroAnimal);

    // answer["data"][lista][indice][membro] = valor; an undefined valor removes the member.
    // With indice < 0 the member is set on (or removed from) "data" itself.
    static void alterar(QJsonObject &resposta, const QString &lista, int indice, const QString &membro,
                        const QJsonValue &valor);
};
