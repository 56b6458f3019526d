#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// One animal counted in an inventory (row of tb_inventarios_animais).
struct TRecordAnimalInventario
{
    qint32 id = 0; // 0 until saved
    qint32 id_inventario = 0;
    QString numero_animal; // 20
    QString numero_chip;   // 20
    QString numero_sisbov; // 20, never filled by a window
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    double ecc = 0.0;
    qint32 sexo = 0; // 1 female, 2 male, 0 not chosen
    TDateTime data_nascimento;
    QString idade_meses; // 10, an age class of the form
    qint32 id_cor_animal = 0;
    double peso_animal_kg = 0.0;
    qint32 id_categoria_animal = 0;
    qint32 id_tipo_animal = 0;
    qint32 presenca_bezerro = 0;
    qint32 escore_qualidade = 0;
    qint32 id_retiro = 0;
    qint32 id_responsavel = 0;
    qint32 id_coletor = 0;
    QString obs; // 100

    static constexpr int MaxNumero = 20;
    static constexpr int MaxIdade = 10;
    static constexpr int MaxObs = 100;
};

inline const TRecordAnimalInventario AnimalInventarioVazio{};

// What a lot's animal form hands over of its animal for a new inventory animal.
// Each lot kind fills it from its own record, so the inventory knows no kind.
struct TAnimalEntregueInventario
{
    const char *tabelaLote = ""; // the lot's table, to find its farm
    qint32 id_lote = 0;
    QString numero_chip;
    QString numero_animal;
    double ecc = 0.0;
    double peso_animal_kg = 0.0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    int presenca_bezerro = -1; // -1: the form's box is left as it is
};

// The animals of an inventory and the farm's entry memory. An animal, its
// sequence number and the memory are one unit: a failure leaves none of them.
class TAnimalInventario
{
public:
    TZeosQuery Query;

    qint32 ProximaSequencia(qint32 idInventario);
    qint32 IdFazendaInventario(qint32 idInventario);
    void Validar(const TRecordAnimalInventario &r);
    void Inserir(const TRecordAnimalInventario &r);
    void Alterar(const TRecordAnimalInventario &r);
    TRecordAnimalInventario Carregar(qint32 id);
    // True when the save must stop: the number (or chip) is in the inventory
    // already and the user did not answer Yes.
    bool VerificarNumeroDuplicado(const TRecordAnimalInventario &r);
    bool VerificarChipDuplicado(const TRecordAnimalInventario &r);

private:
    // Raises when the inventory has no row (any more).
    void ExigirInventario(qint32 idInventario);
    void GravarMemoria(qint32 idFazenda, const TRecordAnimalInventario &r);
    bool Duplicado(const TRecordAnimalInventario &r, const char *coluna, const QString &valor, const char *pergunta);
};
