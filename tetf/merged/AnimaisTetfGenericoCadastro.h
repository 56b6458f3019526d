#pragma once

#include "merged/DestinoGenerico.h"
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"

// "Dados do Animal - TETF - Lote Mesclado": one recipient of the generic TETF of a
// merged lot, the TETF2 animal window over the candidates of all member lots. A
// found candidate brings her member lot and round; a new recipient has her member
// lot chosen here. The entry memory is the merged lot's.
class TfrmAnimaisTetfGenericoCadastro : public TfrmAnimaisTetfRodadaCadastro, public TDestinoGenerico
{
    Q_OBJECT
public:
    explicit TfrmAnimaisTetfGenericoCadastro(QWidget *parent = nullptr);

    // The merged lot; set by the work window before ShowModal.
    qint32 &IdLoteMesclado = IdLote;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    std::unique_ptr<TAnimalTetfRodada> NovoAnimal() const override;
    qint32 LoteDoAnimal() const override { return LoteDestino(); }
    void CompletarRegistro(TRecordAnimalTetf &r) override;
    void MostrarDestino(const SqlDataSet *candidato, bool novo) override;
    QString RodadaDoAnimal() const override;
};
