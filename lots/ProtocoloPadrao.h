#pragma once

#include "platform/DateTime.h"

#include <QString>

// One standard protocol (row of tb_protocolos_padrao): for each stage the product,
// the dose and how many days before the insemination date it happens.
struct TRecordProtocoloPadrao
{
    qint32 id = 0;
    QString nome_protocolo;
    qint32 id_implante = 0;
    qint32 id_estrogeno = 0;
    qint32 dias_inicio = 0;
    qint32 dias_luteolise1 = 0;
    qint32 dias_luteolise2 = 0;
    qint32 dias_estimulo_folicular1 = 0;
    qint32 dias_estimulo_folicular2 = 0;
    qint32 dias_estimulo_ovulatorio = 0;
    qint32 dias_retirada_implante = 0;
    qint32 tem_luteolise2 = 0;
    qint32 tem_estimulo_folicular2 = 0;
    qint32 id_produto_luteolise1 = 0;
    qint32 id_produto_luteolise2 = 0;
    qint32 id_produto_estimulo_folicular1 = 0;
    qint32 id_produto_estimulo_folicular2 = 0;
    qint32 id_produto_estimulo_ovulatorio = 0;
    double dose_estrogeno = 0.0;
    double dose_luteolise1 = 0.0;
    double dose_luteolise2 = 0.0;
    double dose_estimulo_folicular1 = 0.0;
    double dose_estimulo_folicular2 = 0.0;
    double dose_estimulo_ovulatorio = 0.0;
    QString estimulo_folicular_final; // "RB", "RB+ECG", "ECG" or "N"
    qint32 tipo_protocolo = 0;
};

// The standard protocol with that id, its texts as stored; zeros and empty texts
// when there is none. The list is one for every kind: each kind's loader reads it here.
TRecordProtocoloPadrao CarregarProtocoloPadrao(qint32 id);

// The final-stimulus code a standard protocol sets: the list's spelling of its own
// when it is one of "RB", "RB+ECG", "ECG", "N" in any case, else "N" (none).
QString EstimuloFinalProtocoloPadrao(const TRecordProtocoloPadrao &padrao);

// Counts a standard protocol back from the insemination date D into a protocol
// record (the IATF protocol or its twins with the same stage fields): each stage
// date becomes D minus the stage's days, each product and dose is copied, each
// only when the standard value is above 0, so the rest keeps what it held; the
// final stimulus is always set.
template <typename Protocolo>
void AplicarProtocoloPadrao(const TRecordProtocoloPadrao &p, TDateTime D, Protocolo &r)
{
    const TDateTime dia = D.DateOnly();
    auto data = [&](TDateTime &campo, qint32 dias) {
        if (dias > 0)
            campo = dia - dias;
    };
    auto id = [](qint32 &campo, qint32 valor) {
        if (valor > 0)
            campo = valor;
    };
    auto dose = [](double &campo, double valor) {
        if (valor > 0)
            campo = valor;
    };
    data(r.data_inicio_protocolo, p.dias_inicio);
    id(r.id_implante, p.id_implante);
    id(r.id_estrogeno, p.id_estrogeno);
    dose(r.dose_estrogeno, p.dose_estrogeno);
    data(r.data_luteolise1, p.dias_luteolise1);
    id(r.id_produto_luteolise1, p.id_produto_luteolise1);
    dose(r.dose_luteolise1, p.dose_luteolise1);
    data(r.data_luteolise2, p.dias_luteolise2);
    id(r.id_produto_luteolise2, p.id_produto_luteolise2);
    dose(r.dose_luteolise2, p.dose_luteolise2);
    data(r.data_estimulo_folicular1, p.dias_estimulo_folicular1);
    id(r.id_produto_estimulo_folicular1, p.id_produto_estimulo_folicular1);
    dose(r.dose_estimulo_folicular1, p.dose_estimulo_folicular1);
    data(r.data_estimulo_folicular2, p.dias_estimulo_folicular2);
    id(r.id_produto_estimulo_folicular2, p.id_produto_estimulo_folicular2);
    dose(r.dose_estimulo_folicular2, p.dose_estimulo_folicular2);
    r.estimulo_folicular_final = EstimuloFinalProtocoloPadrao(p);
    data(r.data_estimulo_ovulatorio, p.dias_estimulo_ovulatorio);
    id(r.id_produto_estimulo_ovulatorio, p.id_produto_estimulo_ovulatorio);
    dose(r.dose_estimulo_ovulatorio, p.dose_estimulo_ovulatorio);
    data(r.data_retirada_implante, p.dias_retirada_implante);
}

// Codes of the final follicular stimulus in the order of the windows' radio items.
inline constexpr const char *CodigosEstimuloFolicularFinal[] = {"RB", "RB+ECG", "ECG", "N"};
// Position of a code in that list, in any case ("eCG" is "ECG"), or -1.
int IndiceEstimuloFolicularFinal(const QString &codigo);
// The code at a position ("N" outside the list).
QString CodigoEstimuloFolicularFinal(int indice);
