/*
 * Holds the pieces shared by the animal entry windows. TVerificacaoPendente defers the check of a
 * number box until the event loop comes back, unless a button runs it first through
 * VerificarNumeroPendente or limparControleAtivo. FiltrarBuscaAnimal queues that check when focus
 * leaves the box, and it shows or enters the search grid. TListaSobreposta, set up by
 * SobreporLista, keeps a list such as GridAnimais laid over the window below its anchor, and hides
 * it when focus wanders. TBuscaAnimal builds the search group and its grid, TCaixasIdentificacao
 * fills and clears the identification boxes, and the free functions open and release the shared
 * lookup lists and aim the tag reader at a box.
 */
#include "rounds/CamposAnimal.h"

#include <algorithm>

#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "lots/BuscaAnimaisConferencia.h"
#include "platform/DbGrid.h"
#include "platform/SqlDataSet.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

using namespace CamposAnimal;

namespace {
// The check a window owes since its number box was left. It runs once: when the event
// loop reaches it, or earlier when a button of the window acts, so that it never comes
// inside the question or window that button opens.
class TVerificacaoPendente : public QObject
{
public:
    // Parented to the window, so it is destroyed with it. It is named so that Da can find it
    // again, and FiltrarBuscaAnimal makes at most one per window.
    explicit TVerificacaoPendente(QWidget *janela) : QObject(janela), m_janela(janela)
    {
        setObjectName(QStringLiteral("verificacaoNumeroPendente"));
    }

    // A later mark before the queued run only replaces the box and the check, so the last ones
    // win. Only the first mark queues Executar.
    void Marcar(QLineEdit *numero, const std::function<void()> &verificar)
    {
        m_numero = numero;
        m_verificar = verificar;
        if (m_pendente)
            return;
        m_pendente = true;
        QMetaObject::invokeMethod(this, [this] { Executar(); }, Qt::QueuedConnection);
    }

    void Executar()
    {
        // Whoever runs first clears the flag, so after an early run by a button the queued call
        // finds nothing to do.
        if (!m_pendente)
            return;
        // The flag is cleared before the check, so a focus-out during it can queue a new one.
        m_pendente = false;
        // Skipped when the window is hidden, when the box was deleted (the QPointer reads null),
        // or when the box holds only blanks.
        if (m_janela->isVisible() && m_numero && !m_numero->text().trimmed().isEmpty())
            Guard(m_verificar);
    }

    static TVerificacaoPendente *Da(QWidget *janela)
    {
        return janela ? janela->findChild<TVerificacaoPendente *>(QStringLiteral("verificacaoNumeroPendente"),
                                                                   Qt::FindDirectChildrenOnly)
                      : nullptr;
    }

private:
    QWidget *m_janela;
    QPointer<QLineEdit> m_numero;
    std::function<void()> m_verificar;
    bool m_pendente = false;
};

// Places the list below its anchor, across the window's layout, over what lies there:
// whenever it shows and whenever the window or the anchor moves or changes size. It
// hides the list when the focus moves, in the list's window, to a box the list may
// cover: anything but the list and the controls that keep it up.
class TListaSobreposta : public QObject
{
public:
    // Owned by the list. It watches the list's Show events and the parent's size and position, and
    // it follows focus across the application.
    TListaSobreposta(QWidget *lista, QWidget *abaixoDe, const QList<QWidget *> &mantem)
        : QObject(lista), m_lista(lista)
    {
        setObjectName(QStringLiteral("listaSobreposta"));
        lista->installEventFilter(this);
        lista->parentWidget()->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) { FocoMudou(agora); });
        Ancorar(abaixoDe, mantem);
    }

    void Ancorar(QWidget *abaixoDe, const QList<QWidget *> &mantem)
    {
        // A new anchor takes over the event filter from the old one, and the kept controls are
        // replaced, not added to.
        if (m_abaixoDe && m_abaixoDe != abaixoDe)
            m_abaixoDe->removeEventFilter(this);
        m_abaixoDe = abaixoDe;
        if (abaixoDe)
            abaixoDe->installEventFilter(this);
        m_mantem.clear();
        for (QWidget *w : mantem)
            m_mantem << QPointer<QWidget>(w);
        if (m_lista->isVisible())
            Posicionar();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        // The list matters only on Show. The parent or the anchor repositions the list on Resize,
        // Move or Show while the list is up.
        if (watched == m_lista) {
            if (t == QEvent::Show)
                Posicionar();
        } else if ((t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show) && m_lista->isVisible()) {
            Posicionar();
        }
        // Always false, so the filter only watches and never swallows an event.
        return false;
    }

private:
    // A box or a pop-up of another window leaves the list as it is: the focus comes
    // back to where it was.
    void FocoMudou(QWidget *agora)
    {
        // No new focus widget, a hidden list or focus in another window changes nothing.
        if (!agora || !m_lista->isVisible() || agora->window() != m_lista->window())
            return;
        const auto dentro = [agora](const QWidget *w) { return w && (w == agora || w->isAncestorOf(agora)); };
        // Focus on the list, on a kept control or inside either keeps the list up; anywhere else
        // in the window hides it.
        if (dentro(m_lista) || std::any_of(m_mantem.cbegin(), m_mantem.cend(), dentro))
            return;
        m_lista->hide();
    }

    void Posicionar()
    {
        QWidget *janela = m_lista->parentWidget();
        // m_posicionando stops re-entry, because activate and setGeometry send Resize and Move
        // events back into eventFilter.
        if (!m_abaixoDe || m_posicionando)
            return;
        m_posicionando = true;
        // The layout's own geometry is not set before its first pass (it reads 0 wide
        // when the window first shows): the width comes from the window itself, with the
        // anchor where the layout puts it.
        QRect area = janela->contentsRect();
        if (QLayout *layout = janela->layout()) {
            layout->activate();
            area = area.marginsRemoved(layout->contentsMargins());
        }
        // The anchor's bottom edge is mapped into the parent, plus one: an anchor at y 40 that is
        // 60 high puts the list's top at 101.
        const int y = m_abaixoDe->mapTo(janela, QPoint(0, m_abaixoDe->height())).y() + 1;
        // The list keeps its own height, and only its left edge and width follow the layout area.
        m_lista->setGeometry(area.left(), y, area.width(), m_lista->height());
        m_lista->raise();
        m_posicionando = false;
    }

    QWidget *m_lista;
    QPointer<QWidget> m_abaixoDe;
    QList<QPointer<QWidget>> m_mantem;
    bool m_posicionando = false;
};
} // namespace

void CamposAnimal::VerificarNumeroPendente(QWidget *janela)
{
    if (auto *p = TVerificacaoPendente::Da(janela))
        p->Executar();
}

void CamposAnimal::escolherBusca(RadioGroup *rg, qint32 tipo)
{
    // An out-of-range kind leaves the choice as it was: with three items, 3 or -1 changes nothing.
    if (tipo >= 0 && tipo < rg->Items().size())
        rg->setItemIndex(tipo);
}

void CamposAnimal::limparControleAtivo()
{
    QWidget *w = QApplication::focusWidget();
    // The window is taken before clearing focus, since afterwards no focus widget is left to ask.
    // With no focus, the active window stands in.
    QWidget *janela = w ? w->window() : QApplication::activeWindow();
    if (w)
        w->clearFocus();
    // The pending number check runs now, before whatever the calling button does next.
    VerificarNumeroPendente(janela);
}

void CamposAnimal::SobreporLista(QWidget *lista, QWidget *abaixoDe, const QList<QWidget *> &mantem)
{
    // There is one overlay per list, so a second call only re-anchors the existing one.
    if (auto *s = lista->findChild<TListaSobreposta *>(QStringLiteral("listaSobreposta"), Qt::FindDirectChildrenOnly))
        s->Ancorar(abaixoDe, mantem);
    else
        new TListaSobreposta(lista, abaixoDe, mantem);
}

bool FiltrarBuscaAnimal(const TBuscaAnimalJanela &b, QObject *watched, QEvent *event)
{
    if (watched == b.numero && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving the box, not the window: a box shown meanwhile does not check again.
        // Nor a click on "Gravar": the save checks the number itself, and a check queued
        // now would run after the insert, about the animal just saved.
        const QWidget *para = QApplication::focusWidget();
        // A move to the same window's btnGravar is recognised by its object name.
        const bool paraGravar = para && para->window() == b.janela && para->objectName() == QLatin1String("btnGravar");
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && b.janela->isVisible()
            && !b.numero->isReadOnly() && !paraGravar) {
            auto *pendente = TVerificacaoPendente::Da(b.janela);
            if (!pendente)
                pendente = new TVerificacaoPendente(b.janela);
            pendente->Marcar(b.numero, b.verificarNumero);
        }
    } else if (watched == b.busca && event->type() == QEvent::FocusIn) {
        // Entering the search box shows the grid only while an animal is being included, and hides
        // it otherwise.
        b.grade->setVisible(b.incluindo);
    } else if (watched == b.busca && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && b.grade->isVisible()) {
        // Down in the box moves into the visible grid, and returning true keeps the box from
        // handling the key.
        b.grade->setFocus();
        return true;
    }
    return false;
}

void TBuscaAnimal::CriarBusca(QWidget *janela, OrigemBuscaAnimal origem)
{
    const bool conferencia = origem == OrigemBuscaAnimal::Conferencia;
    // The LIMIT 1 query gives the grid its columns before any search, and Buscar later replaces
    // the statement.
    tbBuscaAnimais = CriarConsulta(janela, "tbBuscaAnimais",
                                   conferencia ? QStringLiteral("SELECT * FROM view_busca_animais_conferencia LIMIT 1;")
                                               : QStringLiteral("SELECT * FROM view_busca_animais_dg1 LIMIT 1;"));
    if (conferencia) {
        chkBaseCliente = CriarControle<QCheckBox>(janela, "chkBaseCliente",
                                                  QStringLiteral("Localizar animal da base de dados do cliente:"));
        chkBaseCliente->setFocusPolicy(Qt::ClickFocus);
    }
    gbLocalizarAnimal = CriarControle<QGroupBox>(janela, "gbLocalizarAnimal",
                                                 conferencia ? QString() : QStringLiteral("Localizar Animal:"));
    rgTipoBusca = CriarControle<RadioGroup>(
        gbLocalizarAnimal, "rgTipoBusca", conferencia ? QStringLiteral("Tipo da Busca:") : QString(),
        QStringList{QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")}, 3);
    rgTipoBusca->setItemIndex(0);
    if (conferencia) {
        rgTipoBase = CriarControle<RadioGroup>(gbLocalizarAnimal, "rgTipoBase", QStringLiteral("Base:"),
                                               QStringList{QStringLiteral("Base Fazenda"), QStringLiteral("Base Cliente")},
                                               2);
        rgTipoBase->setItemIndex(0);
    }
    edBuscaAnimal = CriarControle<QLineEdit>(gbLocalizarAnimal, "edBuscaAnimal");
    edBuscaAnimal->setMaxLength(30);
    edBuscaAnimal->setAlignment(Qt::AlignCenter);
    btnImportarAnimal = CriarBotao(gbLocalizarAnimal, "btnImportarAnimal", QString());
    btnImportarAnimal->setIcon(janela->style()->standardIcon(QStyle::SP_ArrowDown));
    btnImportarAnimal->setToolTip(QStringLiteral("Importar"));
    // The whole search group starts disabled, and AlternarBaseCliente enables it with the client
    // base tick box.
    gbLocalizarAnimal->setEnabled(false);
    {
        auto *lay = new QGridLayout(gbLocalizarAnimal);
        if (rgTipoBase) {
            lay->addWidget(rgTipoBusca, 0, 0, 1, 2);
            lay->addWidget(rgTipoBase, 0, 2, 1, 2);
        } else {
            lay->addWidget(rgTipoBusca, 0, 0, 1, 4);
        }
        lay->addWidget(new QLabel(QStringLiteral("Nº da Busca:"), gbLocalizarAnimal), 1, 0);
        lay->addWidget(edBuscaAnimal, 1, 1, 1, 2);
        lay->addWidget(btnImportarAnimal, 1, 3);
    }
    GridAnimais = CriarControle<DbGrid>(janela, "GridAnimais");
    GridAnimais->SetDataSet(tbBuscaAnimais);
    GridAnimais->SetRowSelect(true);
    // The DG column comes only with the non-conference view.
    ColunasBusca(QStringLiteral("Nº Animal"), "numero_animal", conferencia ? nullptr : "dg_prenhez");
    GridAnimais->setFixedHeight(160);
    GridAnimais->hide();
    // Its group keeps it up: the search box, the import button and the search kinds.
    SobreporLista(GridAnimais, gbLocalizarAnimal, {gbLocalizarAnimal});
}

void TBuscaAnimal::ColunasBusca(const QString &tituloNumero, const char *colunaNumero, const char *colunaDg)
{
    // Columns are cleared first, so a caller can call again with another number column.
    GridAnimais->ClearColumns();
    GridAnimais->AddColumn(tituloNumero, QLatin1String(colunaNumero), 150, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Nº Chip"), QStringLiteral("numero_chip"), 150, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Nº Sisbov"), QStringLiteral("numero_sisbov"), 150, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 150);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria"), 150);
    if (colunaDg)
        GridAnimais->AddColumn(QStringLiteral("DG"), QLatin1String(colunaDg), 50, Qt::AlignCenter);
}

void TBuscaAnimal::Buscar(const std::function<QString(const QString &)> &sqlDoTexto)
{
    const QString texto = edBuscaAnimal->text().trimmed();
    // The old result always closes, so blank text leaves the grid empty rather than showing the
    // last search.
    tbBuscaAnimais->Close();
    if (texto.isEmpty())
        return;
    tbBuscaAnimais->SetSQL(sqlDoTexto(texto));
    tbBuscaAnimais->Open();
}

QString TBuscaAnimal::SqlConferencia(qint32 idFazenda, qint32 idPessoa, const QString &texto) const
{
    // rgTipoBase exists only for the conference search, so only that search can build this
    // statement.
    return SqlBuscaAnimaisConferencia(rgTipoBusca->ItemIndex(), rgTipoBase->ItemIndex(), idFazenda, idPessoa, texto);
}

bool TBuscaAnimal::NumAnimalDaLista() const
{
    // A closed set, or a current row with id_animal 0, means no animal came from the list.
    return tbBuscaAnimais->Active() && tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger() != 0;
}

void TBuscaAnimal::AlternarBaseCliente(TLeitorBastao *leitor, QWidget *numero, QLineEdit *chip)
{
    GridAnimais->hide();
    // chkBaseCliente is created only for the conference search.
    const bool marcado = chkBaseCliente->isChecked();
    gbLocalizarAnimal->setEnabled(marcado);
    const bool serial = leitor && leitor->TipoLeitor == tpSerial && leitor->Conectado;
    if (marcado) {
        edBuscaAnimal->setFocus();
        if (serial) {
            leitor->SetTarget(edBuscaAnimal);
            // With a connected serial reader on the search box, the search kind switches to Nº
            // Chip (index 1).
            rgTipoBusca->setItemIndex(1);
        }
    } else {
        edBuscaAnimal->clear();
        (leitor && leitor->TipoLeitor == tpUsb ? static_cast<QWidget *>(chip) : numero)->setFocus();
        if (serial)
            leitor->SetTarget(chip);
    }
}

void CamposAnimal::AbrirListas(QObject *janela, const QList<SqlDataSet *> &listas)
{
    for (SqlDataSet *l : listas) {
        // Each list is unfiltered, then opened with the window as opener, the argument
        // SoltarJanela hands to Close.
        l->SetFiltered(false);
        l->Open(janela);
    }
}

void CamposAnimal::SoltarJanela(QWidget *janela, TLeitorBastao *leitor, const QList<SqlDataSet *> &listas)
{
    // The reader is released only when its target belongs to this window, so another window's
    // target stays.
    if (leitor && leitor->Target() && leitor->Target()->window() == janela)
        leitor->ClearTarget();
    // Without dmCombos the lists are not closed, and null entries are skipped.
    if (!dmCombos)
        return;
    for (SqlDataSet *l : listas)
        if (l)
            l->Close(janela);
}

QString CamposAnimal::LinhasDescarte(const QString &numero, const QString &linhaNumero, qint32 raca,
                                         qint32 categoria)
{
    QString msg;
    // Each missing item adds one line ending in a carriage return, and an empty result means
    // nothing is missing. Example: an empty number, raça 3 and categoria 0 give linhaNumero, then
    // the categoria line.
    if (numero.isEmpty())
        msg += linhaNumero + QLatin1Char('\r');
    // Ids of 0 or below count as not chosen.
    if (raca <= 0)
        msg += QStringLiteral("* É necessário informar a raça do animal.\r");
    if (categoria <= 0)
        msg += QStringLiteral("* É necessário informar a categoria de partos do animal.\r");
    return msg;
}

void TCaixasIdentificacao::Limpar(bool racaECategoria) const
{
    numero->clear();
    chip->clear();
    sisbov->clear();
    if (racaECategoria) {
        raca->ClearValue();
        categoria->ClearValue();
    }
}

void TCaixasIdentificacao::Restaurar(qint32 racaInicial, qint32 categoriaInicial) const
{
    // Everything clears first, and the initial raça and categoria then go through escolherSeAcima.
    Limpar(true);
    CamposAnimal::escolherSeAcima(raca, racaInicial);
    CamposAnimal::escolherSeAcima(categoria, categoriaInicial);
}

TIdentificacaoEntregue TCaixasIdentificacao::Importar(const SqlDataSet &linha) const
{
    auto campo = [&linha](const char *nome) { return linha.FieldByName(QLatin1String(nome)); };
    // Both lookups are unfiltered before the imported raça and categoria are chosen in them.
    dmCombos->tbComboRacas->SetFiltered(false);
    dmCombos->tbComboCategoriasParto->SetFiltered(false);
    TIdentificacaoEntregue e;
    e.sisbov = campo("numero_sisbov").AsString();
    e.chip = campo("numero_chip").AsString();
    e.numero = campo(colunaNumero).AsString();
    // An empty number falls back to sisbov, then to chip: an empty numero with an empty sisbov
    // takes the chip text.
    if (e.numero.isEmpty())
        e.numero = !e.sisbov.isEmpty() ? e.sisbov : e.chip;
    // The boxes cut what they show; the record keeps the stored text (TextoDaCaixa).
    sisbov->setText(e.sisbov.left(maxNumero));
    chip->setText(e.chip.left(maxNumero));
    numero->setText(e.numero.left(maxNumero));
    CamposAnimal::escolherSeAcima(raca, campo("id_raca").AsInteger());
    CamposAnimal::escolherSeAcima(categoria, campo("id_categoria_partos").AsInteger());
    return e;
}

QWidget *TCaixasIdentificacao::NaoLocalizado(int tipoBusca, const QString &texto, QWidget *depois) const
{
    // The text is cut to maxNumero and put where its search kind says, and the return is the
    // control the caller moves to next.
    const QString valor = texto.left(maxNumero);
    switch (tipoBusca) {
    // A chip search fills only the chip box and sends the caller to the number box.
    case 1:
        chip->setText(valor);
        return numero;
    // A sisbov search fills both the number box and the sisbov box.
    case 2:
        numero->setText(valor);
        sisbov->setText(valor);
        return depois;
    // Number searches and any other kind fill the number box only.
    default:
        numero->setText(valor);
        return depois;
    }
}

void LigarLeitorAoChip(TLeitorBastao *leitor, QLineEdit *chip, bool focar)
{
    if (!leitor)
        return;
    // A USB reader types into the chip box, so the box is made editable and focused when asked. A
    // connected serial reader instead gets the box as its target, and an unconnected one is left
    // alone.
    if (leitor->TipoLeitor == tpUsb) {
        CamposAnimal::somenteLeitura(chip, false);
        if (focar)
            chip->setFocus();
    } else if (leitor->TipoLeitor == tpSerial && leitor->Conectado) {
        leitor->SetTarget(chip);
    }
}
