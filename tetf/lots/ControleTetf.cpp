/*
 * Specialises the shared lot control centre for TETF. The kind record supplies the merged-lot
 * kind, window name, lookup tables and empty-selection message. The overrides open the TETF
 * pre-lot, lot, merged-lot and operations windows and build the reports. The constructor adds an
 * Operações tab whose single button opens the oocyte-collection list.
 */
#include "tetf/lots/ControleTetf.h"

#include "breeding_stock/ListaColetaOvulos.h"
#include "core/DataModuleCombos.h"
#include "platform/SlotGuard.h"
#include "reports/RelatorioLotesTetf.h"
#include "reports/RelatorioPreLotesTetf.h"
#include "tetf/lots/LoteMescladoTetf.h"
#include "tetf/lots/LotesMescladosTetfCadastro.h"
#include "tetf/lots/LotesTetfCadastro.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/lots/ControlePreLotesTetf.h"
#include "tetf/lots/ExportadorPreLoteTetf1.h"
#include "tetf/lots/PreLotesTetfCadastro.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Lookup datasets from the shared combo module, handed to the base through a function pointer in
// kControleTetf.
QList<SqlDataSet *> lookupsTetf()
{
    return {dmCombos->tbComboFazendasTetf,       dmCombos->tbComboEstacoesGeral,
            dmCombos->tbComboEstacoesMonta,      dmCombos->tbComboFazendas,
            dmCombos->tbComboRacas,              dmCombos->tbComboTouros,
            dmCombos->tbComboCategoriasParto,    dmCombos->tbComboProgramasFomento,
            dmCombos->tbComboProtocolosPadraoIatf, dmCombos->tbComboProdutosImplante,
            dmCombos->tbComboProdutosEstrogenio, dmCombos->tbComboProdutosLuteolise,
            dmCombos->tbComboProdutosFolicular,  dmCombos->tbComboProdutosOvulatorio,
            dmCombos->tbComboProdutosGnrh,       dmCombos->tbComboExperimentos,
            dmCombos->tbComboTratamentos,        dmCombos->tbComboTecnicos};
}

const TipoControle kControleTetf{&kMescladoTetf, "frmControleTetf", &lookupsTetf, "Nenhum lote foi selecionado.",
                                 true};

} // namespace

TfrmControleTetf::TfrmControleTetf(QWidget *parent) : TfrmControleLotes(kControleTetf, parent)
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // Index 0 places Operações before the base's tabs.
    PageControl1->insertTab(0, TabSheet1, QStringLiteral("Operações"));
    btnProtocoloAspiracao = new QPushButton(QStringLiteral("Prot. Aspiração"), TabSheet1);
    btnProtocoloAspiracao->setObjectName(QStringLiteral("btnProtocoloAspiracao"));
    // This keeps the button from becoming the dialog's default button when it gets focus.
    btnProtocoloAspiracao->setAutoDefault(false);
    btnProtocoloAspiracao->setMinimumHeight(48);
    // Constructing the layout with TabSheet1 installs it on the tab, and the button stays owned by
    // the tab.
    auto *lay = new QHBoxLayout(TabSheet1);
    lay->addWidget(btnProtocoloAspiracao, 0, Qt::AlignLeft | Qt::AlignTop);
    ConnectGuarded(btnProtocoloAspiracao, &QPushButton::clicked, this, [this](bool) { btnProtocoloAspiracaoClick(); });
}

void TfrmControleTetf::btnProtocoloAspiracaoClick()
{
    // The list is stack-allocated and modal, so it is freed when it closes.
    TfrmListaColetaOvulos frm(this);
    frm.ShowModal();
}

void TfrmControleTetf::AbrirCadastroPreLote(int modo, qint32 id)
{
    // Both register openers forward the base's IdEstacaoPadrao along with the mode and id.
    AbrirCadastro<TfrmPreLotesTetfCadastro>(this, modo, id, IdEstacaoPadrao);
}

void TfrmControleTetf::AbrirCadastroLote(int modo, qint32 id)
{
    AbrirCadastro<TfrmLotesTetfCadastro>(this, modo, id, IdEstacaoPadrao);
}

void TfrmControleTetf::AbrirAnimaisPreLote(qint32 id, const TFields &preLote)
{
    // Delegates to the free function, which builds, loads and shows the pre-lot list modally.
    AbrirAnimaisPreLoteTetf(this, id, preLote);
}

void TfrmControleTetf::EnviarPreLote(qint32 id)
{
    TExportadorPreLoteTetf1 exportador;
    exportador.IdPreLote = id;
    // This is the same check-then-export as the registered EnviarPreLoteTetf1 callback.
    if (!exportador.JaExportado())
        exportador.Executar();
}

void TfrmControleTetf::AbrirOperacoesLote(qint32 id, const TFields &lote)
{
    AbrirOperacoes<TfrmOperacoesLotesTetf>(this, id, lote);
}

void TfrmControleTetf::LocalizarAnimaisFazenda(const TFields &lote)
{
    // Abrir is static, so no instance is kept here.
    TfrmLocalizarAnimaisFazendaTetf::Abrir(this, lote);
}

bool TfrmControleTetf::AbrirCadastroMesclado(const TArrLotes &lotes, qint32 fazenda, qint32 estacao)
{
    return AbrirCadastroMescladoDe<TfrmLotesMescladosTetfCadastro>(this, lotes, fazenda, estacao);
}

void TfrmControleTetf::AbrirOperacoesMesclado(qint32 id, const TFields &mesclado)
{
    AbrirOperacoes<TfrmOperacoesLotesMescladosTetf>(this, id, mesclado);
}

std::unique_ptr<TRelatorioLotes> TfrmControleTetf::RelatorioPreLotes() const
{
    // Each call creates a new report, and the unique_ptr hands ownership to the caller.
    return std::make_unique<TRelatorioPreLotesTetf>();
}

std::unique_ptr<TRelatorioLotes> TfrmControleTetf::RelatorioLotes() const
{
    return std::make_unique<TRelatorioLotesTetf>();
}
