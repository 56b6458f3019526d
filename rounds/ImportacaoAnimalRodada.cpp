/*
 * Shared behaviour of the round animal windows: searching the lot, taking a found animal over into
 * the identification boxes (or the searched text when none is found), checking its number against
 * the round, undoing a declined take-over, and the discard. DefinirImportacao must run first,
 * since every later step works on the boxes, remark box and focus target it stores. A take-over
 * fills m_entregue and IdAnimal, DesistirDaImportacao empties both, and NumeroInformado and
 * CompletarIdentificacao read m_entregue back when the record is stored. Whatever differs per
 * window comes through the virtual hooks the subclass supplies.
 */
#include "rounds/ImportacaoAnimalRodada.h"

#include "core/SqlLiterals.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/RadioGroup.h"
#include "platform/SqlDataSet.h"
#include "platform/TextEdits.h"

#include <QGroupBox>
#include <QLineEdit>

using namespace CamposAnimal;

void TImportacaoAnimalRodada::DefinirImportacao(const TCaixasIdentificacao &caixas, QLineEdit *observacao,
                                                QWidget *aposImportar)
{
    m_caixas = caixas;
    m_observacao = observacao;
    m_aposImportar = aposImportar;
}

QString TImportacaoAnimalRodada::NumeroInformado() const { return TextoDaCaixa(m_caixas.numero, m_entregue.numero); }

void TImportacaoAnimalRodada::CompletarIdentificacao(QString &numero, QString &chip, QString &sisbov) const
{
    // A new record starts from what was handed over, while a change starts from the caller's
    // values. Each box then goes through TextoDaCaixa with that starting value.
    if (!EmAlteracao()) {
        numero = m_entregue.numero;
        chip = m_entregue.chip;
        sisbov = m_entregue.sisbov;
    }
    numero = TextoDaCaixa(m_caixas.numero, numero);
    chip = TextoDaCaixa(m_caixas.chip, chip);
    sisbov = TextoDaCaixa(m_caixas.sisbov, sisbov);
}

// ---------------------------------------------------------------- search

void TImportacaoAnimalRodada::edBuscaAnimalChange()
{
    // Without a previous-diagnosis view the farm and client checking query is used; otherwise the
    // kind's view is filtered by its lot column equal to IdLote.
    Buscar([this](const QString &texto) -> QString {
        if (!DgAnterior())
            return SqlConferencia(IdFazenda, IdPessoa, texto);
        static const char *const outras[] = {"numero_chip", "numero_sisbov"};
        // The search kind picks the column, clamped to 0..2: 0 the kind's number column, 1
        // numero_chip, 2 numero_sisbov. An index of -1 (nothing chosen) clamps to 0 and searches
        // the number column.
        const int tipo = qBound(0, rgTipoBusca->ItemIndex(), 2);
        const QString coluna = QLatin1String(tipo == 0 ? m_caixas.colunaNumero : outras[tipo - 1]);
        // What was typed is matched as it is, wherever it stands in the column.
        return QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 ")
                   .arg(QLatin1String(m_tipo.viewBusca), QLatin1String(m_tipo.colunaLoteBusca), QString::number(IdLote))
               + QStringLiteral("AND ") + SqlContainsText(coluna, texto)
               + QStringLiteral("\rORDER BY %1, id_animal").arg(coluna);
    });
}

void TImportacaoAnimalRodada::rgTipoBuscaSelectionChanged()
{
    tbBuscaAnimais->Close();
    // Focus returns to the search box only while its group is enabled. The search then runs again
    // on the newly chosen column.
    if (gbLocalizarAnimal->isEnabled())
        edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

void TImportacaoAnimalRodada::GridAnimaisDblClick()
{
    if (NumAnimalDaLista())
        btnImportarAnimalClick();
}

// ---------------------------------------------------------------- hand-over

void TImportacaoAnimalRodada::btnImportarAnimalClick()
{
    // Nothing happens while the list is closed or while the window is changing an existing animal.
    if (!tbBuscaAnimais->Active() || EmAlteracao())
        return;
    // A number typed and left just before is answered for before the hand-over asks.
    VerificarNumeroPendente(GridAnimais->window());
    if (!tbBuscaAnimais->IsEmpty()) {
        // The undo comes first because it zeroes IdAnimal. The found animal's id is set after it,
        // and only in previous-diagnosis mode.
        DesistirDaImportacao();
        if (DgAnterior())
            IdAnimal = tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
        const QString prenhez =
            DgAnterior() ? tbBuscaAnimais->FieldByName(QLatin1String(m_tipo.campoPrenhez)).AsString().trimmed()
                         : QString();
        m_entregue = m_caixas.Importar(*tbBuscaAnimais);
        MostrarDestino(tbBuscaAnimais, false);
        // With naImportacao set, a number already used in the round undoes this take-over and
        // calls Abort.
        VerificarNumero(true);
        GridAnimais->hide();
        m_aposImportar->setFocus();
        // The pregnancy question comes after the take-over, so declining it undoes everything the
        // take-over filled and restarts the search. Only the three listed values ask; an empty
        // value (no previous-diagnosis view) never does.
        if ((prenhez == QLatin1String("PN") || prenhez == QLatin1String("PA") || prenhez == QLatin1String("PG"))
            && !Dialogs::Confirm(QStringLiteral("O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do "
                                                "animal na %1?")
                                     .arg(RodadaDoAnimal()))) {
            DesistirDaImportacao();
            edBuscaAnimal->clear();
            edBuscaAnimal->setFocus();
        }
        return;
    }
    // No row matched, so the typed text itself may become a new animal of the lot.
    const QString texto = edBuscaAnimal->text().trimmed();
    const QString naoLocalizado = DgAnterior()
                                      ? QStringLiteral("O Animal: [ ") + texto + QStringLiteral(" ] não foi localizado.")
                                      : QStringLiteral("O Animal:  ") + texto + QStringLiteral("  não foi localizado.");
    if (!Dialogs::Confirm(naoLocalizado + QStringLiteral("\r\rDeseja incluir como novo animal no lote?")))
        return;
    DesistirDaImportacao();
    if (DgAnterior())
        LiberarIdentificacao();
    MostrarDestino(nullptr, true);
    m_observacao->setText(QStringLiteral("[Novo Animal] - Animal não localizado"));
    // NaoLocalizado gets the search kind, the text and the default focus target, and the widget it
    // returns takes the focus.
    m_caixas.NaoLocalizado(rgTipoBusca->ItemIndex(), texto, m_aposImportar)->setFocus();
    GridAnimais->hide();
}

void TImportacaoAnimalRodada::DesistirDaImportacao()
{
    // Breed and category locked with an animal of the lot go with her; otherwise
    // they go back to where a new animal starts.
    if (IdentificacaoBloqueada()) {
        m_caixas.Limpar(true);
    } else {
        const auto [raca, categoria] = RacaCategoriaIniciais();
        m_caixas.Restaurar(raca, categoria);
    }
    // The handed-over identification and the animal id are emptied too, so NumeroInformado and the
    // next save see nothing of the declined animal.
    m_entregue = {};
    IdAnimal = 0;
    AoDesistir();
    MostrarDestino(nullptr, false);
}

// Every animal of the round counts, the one taken over included: an animal the round
// already holds is named at once, not only when it is saved.
void TImportacaoAnimalRodada::VerificarNumero(bool naImportacao)
{
    // In a change the animal's own id is passed, so its own number is not counted as a duplicate.
    // A new animal passes 0.
    if (!NumeroDuplicado(LoteDoAnimal(), NumeroInformado(), EmAlteracao() ? IdAnimal : 0))
        return;
    // A duplicate found during a take-over undoes it, returns to the search box with its text
    // selected, and calls Abort.
    if (naImportacao) {
        DesistirDaImportacao();
        edBuscaAnimal->setFocus();
        edBuscaAnimal->selectAll();
        Abort();
    }
    // Otherwise the number box takes the focus with its text selected for correction.
    m_caixas.numero->setFocus();
    m_caixas.numero->selectAll();
}

// ---------------------------------------------------------------- discard

void TImportacaoAnimalRodada::btnDescarteClick()
{
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma o descarte/refugo do animal?")))
        return;
    const QString numero = NumeroInformado();
    const qint32 raca = m_caixas.raca->KeyValueInt();
    const qint32 categoria = m_caixas.categoria->KeyValueInt();
    // LinhasDescarte gathers the error lines for what is missing. An empty result, together with a
    // nonzero lot, lets the discard window open.
    QString msg = LinhasDescarte(numero, QString::fromUtf8(m_tipo.linhaNumeroDescarte), raca, categoria);
    if (LoteDoAnimal() == 0)
        msg += QStringLiteral("* É necessário informar o lote do animal.\r");
    if (!msg.isEmpty()) {
        Dialogs::MessageDlg(msg, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    // Only an OK from the discard window goes on: a change closes as saved, and a new entry clears
    // the boxes for the next animal.
    if (AbrirDescarte(numero, raca, categoria) != mrOk)
        return;
    if (EmAlteracao())
        FecharGravado();
    else
        LimparCampos();
}
