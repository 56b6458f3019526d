#pragma once

#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "merged/DestinoGenerico.h"

// "Dados do Animal - IATF - Lote Mesclado": one insemination of the generic IATF of a
// merged lot, the IATF round animal window over the candidates of all member lots.
// A found candidate brings its member lot and round; a new animal has its member lot
// chosen here. The entry memory is the merged lot's.
class TfrmAnimaisIatfGenericoCadastro : public TfrmAnimaisIatfRodadaCadastro, public TDestinoGenerico
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatfGenericoCadastro(QWidget *parent = nullptr);

    // Set by the work window before ShowModal.
    int &Modo = Operacao;
    qint32 &IdLoteMesclado = IdLote;
    int &InventarioIatf = AbrirInventario;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    std::unique_ptr<TAnimalIatfRodada> NovoAnimal() const override;
    qint32 LoteDoAnimal() const override { return LoteDestino(); }
    void CompletarRegistro(TRecordAnimalIatf &r) override;
    void MostrarDestino(const SqlDataSet *candidato, bool novo) override;
    QString RodadaDoAnimal() const override;
};
