#pragma once

#include <QString>

// The partner's data printed on reports ("PARCEIRO").
struct TRecordParceiro
{
    QString Nome;        // 60
    QString RazaoSocial; // 60
    QString Logradouro;  // 60
    QString Bairro;      // 60
    QString Cep;         // 10
    QString Cidade;      // 60
    QString Uf;          // 2
    QString Email;       // 100
    QString Fone1;       // 20
    QString Fone2;       // 20

    // Maximum lengths, in characters.
    static constexpr int LenNome = 60;
    static constexpr int LenRazaoSocial = 60;
    static constexpr int LenLogradouro = 60;
    static constexpr int LenBairro = 60;
    static constexpr int LenCep = 10;
    static constexpr int LenCidade = 60;
    static constexpr int LenUf = 2;
    static constexpr int LenEmail = 100;
    static constexpr int LenFone1 = 20;
    static constexpr int LenFone2 = 20;

    bool operator==(const TRecordParceiro &) const = default;
};

// Switches of the diagnosis forms ("DIAGNOSTICO"), each 0 or 1 (1 is on; another number is kept).
struct TRecordDiagnostico
{
    qint32 ConsiderarDgAnterior = 0;
    qint32 AbrirAnimaisSemOrigem = 0;
    bool operator==(const TRecordDiagnostico &) const = default;
};

// Switches that open the inventory form from the round forms ("INVENTARIOS"), each 0 or 1
// (1 is on; another number is kept).
struct TRecordInventarios
{
    qint32 InventarioDg = 0;
    qint32 InventarioIatf = 0;
    bool operator==(const TRecordInventarios &) const = default;
};

// Reads and writes the program's sections of "morvanta.ini" in the program folder.
// Every operation goes to the file: nothing is cached, so a save is seen by the next read.
// Missing files and keys read as their defaults; a failed write raises an Exception.
class TConfiguracaoSistema
{
public:
    TConfiguracaoSistema() = default;
    virtual ~TConfiguracaoSistema() = default;

    // AppHome()/morvanta.ini
    static QString FileName();

    void GravarParceiro(const TRecordParceiro &parceiro);
    void GravarDiagnostico(const TRecordDiagnostico &diagnostico);
    void GravarPreferenciasUsuario(qint32 idEstacaoMonta);
    void GravarInventarios(const TRecordInventarios &inventarios);

    TRecordParceiro CarregarParceiro();
    TRecordDiagnostico CarregarDiagnostico();
    qint32 CarregarPreferenciasUsuario(); // -1 when there is no preference
    TRecordInventarios CarregarInventarios();
};

