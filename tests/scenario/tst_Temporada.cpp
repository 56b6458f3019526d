/*
 * Scripted end-to-end season tests that drive the program's windows through the keyboard and
 * mouse, with shared helpers in namespace Temporada for typing, choosing from lookups, signing in
 * and pressing a button twice. Each tst_Temporada step registers ModalScript handlers for the
 * windows it expects, triggers a main-window action and waits for the script to finish with
 * ROTEIRO_CUMPRIDO. It then checks the local database, the message boxes collected in m_caixas and
 * the requests recorded by m_servico, and ends with a pass of the rule checker through regras().
 * Steps share state in members such as m_t, m_notasDg1, m_camposTetf and m_idReceptoraNova, so one
 * step's results feed later checks. temporada() runs the steps in a fixed order, stopping at the
 * first failure, and execucoes() lists the typed texts each run uses.
 */
#include "Temporada.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"

#include <algorithm>

namespace Temporada {

// Delivers the events already queued, once, so that work a key press or click started, such as a
// lookup's search, has finished before the script reads or saves the form.
void processar() { QCoreApplication::processEvents(); }

// Answers one showing of a search window: it types the number and presses Return twice, moving to
// the open button and then opening the match. It then brings the search window back to the front
// and closes it with Escape. diagnosticarPorTeclado registers one of these per number, next to the
// handler for the form that Return opens.
void localizarNumero(ModalScript &modal, const QString &janela, const QString &numero)
{
    modal.on(janela, [numero](Form *f) {
        // If the window cannot be brought to the front, the handler cancels rather than type into
        // whatever widget has focus.
        if (!Ativar(f))
            return int(mrCancel);
        digitar(numero);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        // The opened form has had the focus by now, so the search window is activated again;
        // otherwise Escape would reach another window.
        Ativar(f);
        Tecla(Qt::Key_Escape);
        return int(mrNone);
    });
}

// Types a text where the focus is: plain characters as key presses, the rest (an
// emoji, a control character) as the text of a key event, as an input method sends it.
void digitar(const QString &texto)
{
    // The target widget is taken once, at the start, so every character goes to the widget that
    // had the focus when the call began.
    QWidget *w = QApplication::focusWidget();
    QString simples;
    // Sends the run of plain characters gathered so far as one keyClicks call, then empties it; an
    // empty run sends nothing.
    const auto soltar = [&] {
        if (!simples.isEmpty())
            QTest::keyClicks(w, simples);
        simples.clear();
    };
    for (int i = 0; i < texto.size();) {
        // A high surrogate with a unit after it is taken as a two-unit character; a lone high
        // surrogate at the very end goes alone. For "ab" followed by a pair, i moves 0→1→2→4.
        const int n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString c = texto.mid(i, n);
        i += n;
        // Only single units from 0x20 to 0xFF are batched as key clicks. For example, 'a' and 'é'
        // (0xE9) are batched, while a NUL (0x00) or a surrogate pair goes as event text.
        if (n == 1 && c.at(0).unicode() >= 0x20 && c.at(0).unicode() < 0x100) {
            simples += c;
            continue;
        }
        // The pending plain run is flushed first, so the widget receives the characters in the
        // order they were typed.
        soltar();
        // The event carries key code 0 with the character as its text, so the widget alone decides
        // whether to take it. The "nul" run expects the boxes to drop its control character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, c);
        QApplication::sendEvent(w, &release);
    }
    // Flushes the trailing plain run, for example "depois" after the NUL in "antes\0depois".
    soltar();
}

// No half of a surrogate pair left alone.
bool inteiro(const QString &texto)
{
    // Checks every unit against its neighbour: a high surrogate needs a low one after it, and a
    // low surrogate needs a high one before it. A high surrogate as the last unit, or a low
    // surrogate at index 0, fails; an empty string passes.
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i).isHighSurrogate() && (i + 1 == texto.size() || !texto.at(i + 1).isLowSurrogate()))
            return false;
        if (texto.at(i).isLowSurrogate() && (i == 0 || !texto.at(i - 1).isHighSurrogate()))
            return false;
    }
    return true;
}

// Focus on a list and type the start of an entry, as the user picks from it.
void escolher(DbLookupCombo *combo, const QString &inicio)
{
    // The focus comes first so that keyClicks acts as the user's typing in this lookup. The events
    // pumped afterwards let its search settle before the caller reads the choice or saves.
    combo->setFocus();
    QTest::keyClicks(combo, inicio);
    processar();
}

// Fills in the login and password from FixturesCarga and presses OK. It returns the form's modal
// result so the script sees whether the form closed.
int assinar(TfrmLoginUser *l)
{
    QTest::keyClicks(l->edLogin, FixturesCarga::Login);
    QTest::keyClicks(l->edSenha, FixturesCarga::Senha);
    l->btnOk->click();
    return l->ModalResult();
}

// Registers a sign-in handler, then a handler that cancels TfrmBackup, for an upload that asks for
// both before it sends.
void assinarSemBackup(ModalScript &modal)
{
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
}

// A button pressed, and pressed again by a click and a key that reach it while the
// first press's work shows its progress window, as an impatient user does.
void pressionarDuasVezes(QPushButton *botao)
{
    // An application-wide event filter that watches for the Show event of the window named
    // frmSimpleProgress, which the first press's work opens.
    struct SegundoToque : QObject
    {
        QPushButton *botao = nullptr;
        // Keeps the second press to a single set of events even if the progress window shows more
        // than once. It also records whether that set was ever posted, for the check at the end.
        bool postado = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (!postado && e->type() == QEvent::Show && o->objectName() == QLatin1String("frmSimpleProgress")) {
                postado = true;
                // The point (5, 5) lies inside the button. The same point is mapped to global
                // coordinates because a mouse event carries both positions.
                const QPointF p(5, 5);
                // The events are posted, not sent, so they queue behind the work that is running
                // and reach the button when the event loop next runs. The release carries NoButton
                // because no button is still held after it.
                QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonPress, p, botao->mapToGlobal(p),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonRelease, p, botao->mapToGlobal(p),
                                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
                // A Space press and release on the same button follow the click, so both a mouse
                // press and a key press are tried as the extra input.
                QCoreApplication::postEvent(botao, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
                QCoreApplication::postEvent(botao, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
            }
            // Returns false so every event, the Show included, passes on unchanged.
            return false;
        }
    } toque;
    toque.botao = botao;
    // The filter is installed before the click so that it sees the Show raised during the click's
    // work. It is removed once click() returns.
    qApp->installEventFilter(&toque);
    botao->click();
    qApp->removeEventFilter(&toque);
    // Delivers the posted mouse and key events now. The callers then count the windows that opened
    // to prove that the extra presses opened nothing.
    QCoreApplication::processEvents();
    // If no progress window showed, the extra presses were never made, and the test fails naming
    // the button.
    QVERIFY2(toque.postado, qPrintable(botao->objectName()));
}

// Parses the first uploaded file as JSON and returns its "lote" object. When the file has no
// "lote", the result is empty, which uploadTetf uses to recognise the donor's upload.
QJsonObject loteEnviado(const FakeWebService::Request &r)
{
    return QJsonDocument::fromJson(r.files.value(0).content).object().value(QStringLiteral("lote")).toObject();
}

} // namespace Temporada


// Runs a full load with the fixture login and checks that every fixture table holds as many rows
// as its JSON array has entries. It then downloads every offered IATF lot, TETF lot and checking
// animal through the three download windows.
void tst_Temporada::cargaEDownloads()
{
    ModalScript modal;
    modal.on<TfrmCargaSistema>([&](TfrmCargaSistema *f) {
        QTest::keyClicks(f->edLogin, FixturesCarga::Login);
        QTest::keyClicks(f->edSenha, FixturesCarga::Senha);
        f->btnCargaSistema->click();
        return f->ModalResult();
    });
    m_main->btnCargaSistema->click();
    // With no argument, textos() returns every box so far: exactly the confirmation and the
    // success message, in that order.
    QCOMPARE(textos(), (QStringList{"Confirma iniciar a rotina da carga total?", "Carga efetuada com sucesso."}));
    for (const auto &t : FixturesCarga::Tabelas())
        QCOMPARE(count(t.tabela), int(QJsonDocument::fromJson(t.dados).array().size()));

    // Every IATF and TETF lot and pre-lot on offer, the diagnosis-only lot and the animals for checking.
    QStringList iatf, tetf, conferencia;
    const int caixas = int(m_caixas.size());
    // Each download action asks for a sign-in first, so a login handler is registered before each
    // importer handler, in the order the three actions are triggered.
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorLotesIatf>(baixarTudo<TfrmImportadorLotesIatf>(iatf));
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorLotesTetf>(baixarTudo<TfrmImportadorLotesTetf>(tetf));
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorAnimaisConferencia>(baixarTudo<TfrmImportadorAnimaisConferencia>(conferencia));
    m_main->actOpenDownloadsIatf->trigger();
    m_main->actOpenDownloadsTetf->trigger();
    m_main->actOpenImportadorAnimaisConferencia->trigger();
    qInfo().noquote() << "IATF:" << iatf << "TETF:" << tetf << "Conferência:" << conferencia;
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // Counts of the entries each downloader listed: four IATF, two TETF and two for checking. The
    // table checks below name which lots they became.
    QCOMPARE(iatf.size(), 4);
    QCOMPARE(tetf.size(), 2);
    QCOMPARE(conferencia.size(), 2);
    QCOMPARE(count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id IN (7001, 7002)")), 2);
    QCOMPARE(count(QStringLiteral("tb_pre_lotes_iatf"), QStringLiteral("id = 7101")), 1);
    QCOMPARE(count(QStringLiteral("tb_lotes_apenas_dg"), QStringLiteral("id = 7201")), 1);
    QCOMPARE(count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id = 8001")), 1);
    QCOMPARE(count(QStringLiteral("tb_pre_lotes_tetf"), QStringLiteral("id = 8101")), 1);
    QCOMPARE(count(QStringLiteral("tb_animais_conferencia")), 3);
    // Downloaded rows are the service's, not work to send.
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {F::LoteIatf, F::OutroLoteIatf});
    // The same acceptance is given for the diagnosis-only lot and the TETF lot, so their
    // downloaded rows are not reported as work left unsent.
    m_regras->Aceitar(QStringLiteral("tb_uploads_apenas_dg"), {F::LoteApenasDg});
    m_regras->Aceitar(QStringLiteral("tb_uploads_tetf"), {F::LoteTetf});
    QVERIFY(regras("downloads"));
}

// Sends pre-lot 7101's two animals into IATF1, then edits both at once from the lot's IATF1 form.
// The final count requires the typed starts "Touro B" and "Dra" to have stored bull 100 and
// technician 40 on both rows.
void tst_Temporada::iatfPreLote()
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    // The pre-lot to IATF1; then its animals get bull, batch, inseminator and technician at once.
    modal.on<TfrmControleIatf>([&](TfrmControleIatf *f) {
        marcarPreLote(f, F::PreLoteIatf);
        f->btnEnviarIatf1->click();
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    QCOMPARE(count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7101")), 2);
    // The service learns the pre-lot's animals with the lot's first round.
    m_regras->Aceitar(QStringLiteral("tb_iatf1"), {F::PreLoteIatf});
    QVERIFY(regras("pré-lote na IATF1"));

    // The same ModalScript is reused: these handlers are registered after the first trigger has
    // finished, for the second trigger further down.
    abrirLoteIatf(modal, F::PreLoteIatf, [](TfrmOperacoesLotesIatf *f) { f->btnIatf1->click(); });
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *f) {
        f->btnSelectAllAnimais->click();
        f->btnAlterarSelecionados->click();
        return int(mrCancel);
    });
    modal.on<TfrmAlterarSelecionadosIatf>([&](TfrmAlterarSelecionadosIatf *f) {
        if (!Ativar(f))
            return int(mrCancel);
        escolher(f->cbTouros, QStringLiteral("Touro B"));
        f->chkPartidasTouro->setFocus();
        // Space ticks the batch box. This enables the batch list, so it has to happen before
        // "P-001" is chosen.
        QTest::keyClick(f->chkPartidasTouro, Qt::Key_Space);
        escolher(f->cbPartidasTouro, QStringLiteral("P-001"));
        escolher(f->cbInseminadores, QStringLiteral("Jo"));
        escolher(f->cbTecnicos, QStringLiteral("Dra"));
        f->btnGravar->setFocus();
        // The save is pressed by Space on the focused button, as a keyboard user would.
        // processar() then lets the save's queued work finish before ModalResult() is read.
        QTest::keyClick(f->btnGravar, Qt::Key_Space);
        processar();
        return f->ModalResult();
    });
    m_main->actOpenControleIatf->trigger();
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7101 AND id_touro = 100 AND id_tecnico = 40")), 2);
    QVERIFY(regras("alteração em bloco"));
}

// Each animal found by her number in the diagnosis search and diagnosed empty by
// keyboard, with the run's text as her note; `paradas`: the boxes the round's form has
// between the note and the gestation days (previous gestation days, foetal sex).
void tst_Temporada::diagnosticarPorTeclado(ModalScript &modal, const QString &localizar, const QString &edicao,
                                           const QStringList &numeros, int paradas, QMap<QString, QString> &notas)
{
    // Both handlers are registered for each number in turn, so the n-th F5 press in the calling
    // form pairs with the n-th number.
    for (const QString &numero : numeros) {
        localizarNumero(modal, localizar, numero);
        // notas is captured by reference, so the caller's map must outlive the trigger. Both
        // callers keep it on their stack until after ROTEIRO_CUMPRIDO.
        modal.on(edicao, [this, numero, paradas, &notas](Form *f) {
            if (!Ativar(f))
                return int(mrCancel);
            Tecla(Qt::Key_Return); // score -> weight
            Tecla(Qt::Key_Return); // -> note
            // Ctrl+A selects whatever note the form loaded, so the typed text replaces it instead
            // of being added to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); // over the note it holds
            digitarTexto();
            // Records what the box holds after typing, which can be shorter than what was typed
            // when the box caps its length or drops characters. The callers compare the saved rows
            // against m_t.nota.
            notas.insert(numero, f->findChild<QLineEdit *>(QStringLiteral("edObservacao"))->text());
            // paradas extra Returns skip the boxes the round's form has in between. The IATF DG1
            // passes 0 and the TETF diagnosis passes 1, so the two forms need different numbers of
            // presses.
            for (int i = 0; i < paradas; ++i)
                Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Return); // -> gestation days
            Tecla(Qt::Key_Return); // empty: -> diagnosis
            // The V key selects the diagnosis stored as 'VS', which both callers count afterwards.
            Tecla(Qt::Key_V);
            Tecla(Qt::Key_Return); // -> the diagnosis button
            Tecla(Qt::Key_Return); // saves
            return int(mrNone);
        });
    }
}

// The lot's DG1 opened from its operations window; each animal found by F5 and
// diagnosed empty by its letter code, all by keyboard.
void tst_Temporada::dg1PorTeclado(int idLote, const QStringList &numeros)
{
    // Opens DG1 of lot idLote with a double press and the date 2025-12-20 for technician 40, then
    // diagnoses each number by keyboard. It checks that one date window and one work form opened,
    // and that every row is 'VS' with the run's note.
    ModalScript modal;
    QMap<QString, QString> notas; // the note each box held when saved
    const int caixas = int(m_caixas.size());
    abrirLoteIatf(modal, idLote, [](TfrmOperacoesLotesIatf *f) { pressionarDuasVezes(f->btnDg1); });
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 12, 20));
        f->cbTecnicos->SetKeyValue(40);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<TfrmControleIatfDg1>([&](TfrmControleIatfDg1 *f) {
        // One F5 per number. Before each press the control form is activated again, because the
        // previous search and edit windows took the focus.
        for (int i = 0; i < numeros.size(); ++i) {
            if (!Ativar(f))
                return int(mrCancel);
            f->GridAnimais->setFocus();
            Tecla(Qt::Key_F5);
        }
        return int(mrNone);
    });
    diagnosticarPorTeclado(modal, QStringLiteral("TfrmLocalizarAnimaisDgIatf"), QStringLiteral("TfrmEdicaoDg1Iatf"), numeros, 0, notas);
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "DG1" << idLote << "janelas:" << modal.shown << "caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    // Pressed twice, opened once: one date window, one work form, one date.
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmAberturaDg")), 1);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleIatfDg1")), 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT DISTINCT data_dg FROM tb_dg1 WHERE id_lote = %1").arg(idLote)),
             QStringList{QStringLiteral("2025-12-20")});
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(count(QStringLiteral("tb_dg1"), QStringLiteral("id_lote = %1 AND dg_prenhez = 'VS'").arg(idLote)),
             int(numeros.size()));
    // notas.keys() comes back sorted, because notas is a QMap, so numbers must be passed in
    // ascending order to compare equal. The call in temporada passes "201", "202".
    QCOMPARE(notas.keys(), numeros);
    for (const QString &numero : numeros) {
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT obs FROM tb_dg1 WHERE id_lote = %1 AND numero_animal = '%2'")
                                  .arg(QString::number(idLote), numero))
                     .toString(),
                 m_t.nota);
        // m_notasDg1 is read later: uploadsIatf checks these animals' DG1 notes as sent, and
        // relatorios looks for the note in lot 7002's report.
        m_notasDg1 << numero;
    }
    QVERIFY(regras("DG1"));
}

// Reads the queues of both upload tables before sending and uses only the pages that have work
// queued. The service must then receive exactly that queue, and both queues must be empty
// afterwards.
void tst_Temporada::uploadsIatf()
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    // Each flag is fixed before the upload window opens, because the uploads below empty the
    // tables these counts read.
    const bool lotes = count(QStringLiteral("tb_uploads_iatf")) > 0;
    const bool apenasDg = count(QStringLiteral("tb_uploads_apenas_dg")) > 0;
    const QStringList fila =
        m_db->rows(QStringLiteral("SELECT id_lote, nome_operacao FROM tb_uploads_iatf ORDER BY id"))
        + m_db->rows(QStringLiteral("SELECT id_lote, nome_operacao FROM tb_uploads_apenas_dg ORDER BY id"));
    // Each kind with work queued is sent from its page; there is always some.
    QVERIFY2(lotes || apenasDg, "nada na fila de upload");
    m_servico->requests.clear();
    QString respostaLotes, respostaApenasDg;
    enviarPela<TfrmUploadsIatf>(modal, m_main->actOpenUploadIatf, [&](TfrmUploadsIatf *f) {
        if (lotes) {
            f->btnSelectAllLotesIatf->click();
            f->bnUploadLotesIatf->click();
            // The reply box is read right after each upload click, before the other page's upload
            // can add its own box.
            respostaLotes = m_caixas.last().text;
        }
        if (apenasDg) {
            f->PageControl1->setCurrentWidget(f->TabSheet3);
            f->btnSelectAllApenasDg->click();
            f->bnUploadLotesApenasDg->click();
            respostaApenasDg = m_caixas.last().text;
        }
    });
    qInfo().noquote() << "Fila:" << fila << "Caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    // A kind with nothing queued is never sent, so its reply stays empty and is compared with "".
    QCOMPARE(respostaLotes, QLatin1String(lotes ? "Upload efetuado com sucesso." : ""));
    QCOMPARE(respostaApenasDg, QLatin1String(apenasDg ? "Upload efetuado com sucesso." : ""));
    // What the service received is what was typed, round by round.
    QStringList recebidos;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            const QJsonObject lote = loteEnviado(r);
            const QString operacao = lote.value(QStringLiteral("operacao")).toString().toUpper();
            recebidos << QStringLiteral("%1:%2").arg(lote.value(QStringLiteral("id")).toInt()).arg(operacao);
            if (qEnvironmentVariableIsSet("TEMPORADA_JSON"))
                qInfo().noquote() << r.files.value(0).content;
            for (const QJsonValue &a : lote.value(QStringLiteral("animais")).toArray()) {
                const QJsonObject animal = a.toObject();
                const QString numero = animal.value(QStringLiteral("numero_animal")).toString();
                // A2's DG3 note in the diagnosis-only lot is the one apenasDg3 typed, so it must
                // arrive as the sanitised form of the run's text.
                if (operacao == QLatin1String("DG3") && numero == QLatin1String("A2"))
                    QCOMPARE(animal.value(QStringLiteral("obs")).toString(), m_t.notaEnviada);
                conferirEnvioMesclado(operacao, animal);
                conferirRodadaIatf(lote.value(QStringLiteral("id")).toInt(), operacao, animal);
                if (operacao == QLatin1String("DG1") && m_notasDg1.contains(numero))
                    QCOMPARE(animal.value(QStringLiteral("obs")).toString(), m_t.notaEnviada);
            }
        }
    // mesmosEnvios compares the "id:OPERATION" pairs received with the queue read before sending.
    QVERIFY(mesmosEnvios(recebidos, fila));
    QCOMPARE(count(QStringLiteral("tb_uploads_iatf")), 0);
    QCOMPARE(count(QStringLiteral("tb_uploads_apenas_dg")), 0);
    // After its upload the diagnosis-only lot 7201 no longer exists locally.
    if (apenasDg)
        QCOMPARE(count(QStringLiteral("tb_lotes_apenas_dg"), QStringLiteral("id = 7201")), 0);
    QVERIFY(regras("uploads IATF"));
}

// The diagnosis-only lot's DG3 opened from its operations window; the animal found
// by F5, diagnosed by its key, with this run's note.
void tst_Temporada::apenasDg3()
{
    // Finds diagnosis-only lot 7201 on the control centre's fourth tab and opens its DG3 with a
    // double press, dated 2026-01-15. Animal A2 is found by F5 and her search window, then her
    // note is typed and her diagnosis set from the keyboard.
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmControleIatf>([&](TfrmControleIatf *f) {
        listarLotes(f);
        f->PageControl1->setCurrentWidget(f->TabSheet4);
        // The operations window opens only when Locate finds the lot in the list; otherwise its
        // handler never runs.
        if (f->tbListaLotesApenasDg->Locate(QStringLiteral("id_lote"), F::LoteApenasDg))
            f->btnOperacoesApenasDg->click();
        return int(mrCancel);
    });
    modal.on<TfrmOperacoesLotesApenasDg>([](TfrmOperacoesLotesApenasDg *f) {
        pressionarDuasVezes(f->btnDg3);
        return int(mrCancel);
    });
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2026, 1, 15));
        f->cbTecnicos->SetKeyValue(40);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<TfrmControleApenasDg3>([](TfrmControleApenasDg3 *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->GridAnimais->setFocus();
        Tecla(Qt::Key_F5);
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisApenasDg>([](TfrmLocalizarAnimaisApenasDg *f) {
        if (!Ativar(f))
            return int(mrCancel);
        digitar(QStringLiteral("A2"));
        Tecla(Qt::Key_Return); // to the open button
        Tecla(Qt::Key_Return); // opens
        Ativar(f);
        Tecla(Qt::Key_Escape);
        return int(mrNone);
    });
    modal.on<TfrmAnimaisApenasDg3Cadastro>([&](TfrmAnimaisApenasDg3Cadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        a->edObservacao->setFocus();
        digitarTexto();
        a->cbDiagnostico->setFocus();
        // The 0 key on the diagnosis list picks the entry that the check below expects stored as
        // 'SD'.
        Tecla(Qt::Key_0);
        a->btnGravar->click();
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "Apenas DG3:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmAberturaDg")), 1);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleApenasDg3")), 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT DISTINCT data_dg FROM tb_ap_dg3 WHERE id_lote = 7201")),
             QStringList{QStringLiteral("2026-01-15")});
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT dg_prenhez, obs FROM tb_ap_dg3 WHERE id_lote = 7201 AND numero_animal = 'A2'")),
             QStringList{QStringLiteral("SD:") + m_t.nota});
    QCOMPARE(count(QStringLiteral("tb_uploads_apenas_dg"), QStringLiteral("id_lote = 7201 AND nome_operacao = 'DG3'")), 1);
    QVERIFY(regras("DG3 apenas DG"));
}

// Every report of the control centres, ticked lists whole, as .xlsx and as .ods; each
// file read back.
void tst_Temporada::relatorios()
{
    // The temporary folder is removed when the step ends. It is handed to the rule checker through
    // pastas for this step only and cleared at the end.
    QTemporaryDir pasta;
    m_regras->pastas = QStringList{pasta.path()};
    const int caixas = int(m_caixas.size());
    QStringList escritos;
    // Two passes through every export, one per file-type index of the export window. Each pass
    // uses its own ModalScript.
    for (int formato = 0; formato < 2; ++formato) {
        ModalScript modal;
        // The IATF lots, diagnosis-only lots, summaries and daily report; the TETF pre-lots
        // and lots (the IATF pre-lot list is empty by now).
        for (int i = 0; i < 6; ++i)
            modal.on<TfrmSelecionarExportacaoArquivo>([&pasta, formato](TfrmSelecionarExportacaoArquivo *f) {
                f->edPathFile->SetDirectory(pasta.path());
                f->rgTipoArquivo->setItemIndex(formato);
                // Left unticked so that no other program opens the written file while the step
                // runs.
                f->chkOpenDocumento->setChecked(false);
                return int(mrOk);
            });
        // Selects every row of every grid so that each list is exported whole. It then clicks
        // every button whose name starts with btnExportar or btnResumo, and btnDiarioIatf.
        const auto exportarTudo = [](TfrmControleLotes *f) {
            for (DbGrid *g : f->findChildren<DbGrid *>())
                g->SelectAll();
            for (QPushButton *b : f->findChildren<QPushButton *>())
                if (b->objectName().startsWith(QLatin1String("btnExportar")) ||
                    b->objectName().startsWith(QLatin1String("btnResumo")) || b->objectName() == QLatin1String("btnDiarioIatf"))
                    b->click();
        };
        modal.on<TfrmControleIatf>([&](TfrmControleIatf *f) {
            listarLotes(f);
            exportarTudo(f);
            return int(mrCancel);
        });
        // The daily report is asked for the fixture farm over 2025-01-01 to 2026-12-31, a range
        // that covers every date the season types.
        modal.on<TfrmDiarioIatf>([](TfrmDiarioIatf *f) {
            f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
            f->edDataInicial->SetDate(TDateTime::EncodeDate(2025, 1, 1));
            f->edDataFinal->SetDate(TDateTime::EncodeDate(2026, 12, 31));
            f->btnExportar->click();
            return int(mrCancel);
        });
        modal.on<TfrmControleTetf>([&](TfrmControleTetf *f) {
            listarLotes(f);
            exportarTudo(f);
            return int(mrCancel);
        });
        m_main->actOpenControleIatf->trigger();
        m_main->actOpenControleTetf->trigger();
        ROTEIRO_CUMPRIDO(modal);
    }
    qInfo().noquote() << "Relatórios:" << textos(caixas);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // Hidden files are listed too, so a leftover temporary file beginning with a dot is also read,
    // and fails the read check.
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    qInfo().noquote() << "Arquivos:" << arquivos;
    int xlsx = 0, ods = 0;
    for (const QString &a : arquivos) {
        const PastaLida lida = leitura::ler(QDir(pasta.path()).filePath(a));
        QVERIFY2(lida.erro.isEmpty(), qPrintable(a + QStringLiteral(": ") + lida.erro));
        QVERIFY2(!lida.abas.isEmpty() && !lida.abas.first().celulas.isEmpty(), qPrintable(a));
        (a.endsWith(QLatin1String(".xlsx")) ? xlsx : ods) += 1;
        // The diagnosis notes typed are in the lot's report as stored.
        if (a.startsWith(QLatin1String("lote-iatf-7002-")))
            for (const QString &numero : m_notasDg1) {
                // For each DG1 number, some cell of the lot 7002 file must equal the stored note.
                // With two numbers, the same search runs twice over the sheets.
                bool achou = false;
                for (const AbaLida &aba : lida.abas)
                    for (const CelulaLida &c : aba.celulas)
                        achou = achou || c.texto == m_t.nota;
                QVERIFY2(achou, qPrintable(a + QStringLiteral(": ") + numero));
            }
    }
    // Lots, pre-lots, diagnosis-only lots and summaries of IATF, the daily report, TETF lots.
    QCOMPARE(xlsx, ods);
    // At least six files of each kind, matching the six export windows each pass answers.
    QVERIFY2(xlsx >= 6, qPrintable(arquivos.join(QLatin1Char(','))));
    QVERIFY(regras("relatórios"));
    // Cleared so that the checker in later steps does not look at the folder, which is gone once
    // this method returns.
    m_regras->pastas.clear();
}

// An inventory typed by hand with one animal, written as .xlsx and .ods, then
// uploaded: it leaves the local database with its animals.
void tst_Temporada::inventario()
{
    // Creates an inventory and one animal by hand, exports the inventory list in both formats,
    // then uploads it. The files must hold the animal and the note as stored, and the service must
    // receive them sanitised.
    QTemporaryDir pasta;
    m_regras->pastas = QStringList{pasta.path()};
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    QString nomeGuardado, obsGuardada;
    m_servico->requests.clear();
    modal.on<TfrmListaInventarios>([&](TfrmListaInventarios *l) {
        // The new inventory's form and then its animals' forms run inside these two clicks, so the
        // reads below see the saved rows while they are still local.
        l->btnNovoInventario->click();
        l->btnAnimais->click();
        nomeGuardado = m_db->scalar(QStringLiteral("SELECT nome_inventario FROM tb_inventarios")).toString();
        obsGuardada = m_db->scalar(QStringLiteral("SELECT obs FROM tb_inventarios_animais")).toString();
        // A fresh export handler is registered before each export, one per format index, so the
        // two exports write one file each.
        for (int formato = 0; formato < 2; ++formato) {
            modal.on<TfrmSelecionarExportacaoArquivo>([&pasta, formato](TfrmSelecionarExportacaoArquivo *f) {
                f->edPathFile->SetDirectory(pasta.path());
                f->rgTipoArquivo->setItemIndex(formato);
                f->chkOpenDocumento->setChecked(false);
                return int(mrOk);
            });
            l->btnSelectAllInventarios->click();
            l->btnExportar->click();
        }
        // Registered just before the upload, which asks for a sign-in and shows the backup window.
        assinarSemBackup(modal);
        l->btnSelectAllInventarios->click();
        l->btnUpload->click();
        return int(mrCancel);
    });
    modal.on<TfrmInventariosCadastro>([&](TfrmInventariosCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->edNomeInventario->setFocus();
        digitarTexto();
        f->btnGravar->click();
        return f->ModalResult();
    });
    modal.on<TfrmListaAnimaisInventario>([&](TfrmListaAnimaisInventario *f) {
        f->btnNovoAnimal->click();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        a->edNumeroAnimal->setFocus();
        digitar(QStringLiteral("I-1"));
        a->edEcc->setFocus();
        digitar(QStringLiteral("3,25"));
        a->cbSexo->setCurrentIndex(0);
        a->cbIdadeMeses->setCurrentIndex(5);
        a->edObservacao->setFocus();
        digitarTexto();
        a->btnGravar->click();
        return int(mrCancel);
    });
    m_main->actOpenInventarios->trigger();
    qInfo().noquote() << "Inventário:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QCOMPARE(nomeGuardado, m_t.nome);
    QCOMPARE(obsGuardada, m_t.nota100);
    // The files, read back, hold the animal and its note as typed.
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Exactly two files: one per format. A leftover or an extra export would change the count.
    QCOMPARE(arquivos.size(), 2);
    for (const QString &a : arquivos) {
        const PastaLida lida = leitura::ler(QDir(pasta.path()).filePath(a));
        QVERIFY2(lida.erro.isEmpty(), qPrintable(a + QStringLiteral(": ") + lida.erro));
        bool numero = false, nota = false;
        for (const AbaLida &aba : lida.abas)
            for (const CelulaLida &c : aba.celulas) {
                numero = numero || c.texto == QLatin1String("I-1");
                nota = nota || c.texto == obsGuardada;
            }
        QVERIFY2(numero, qPrintable(a));
        // A note that is blank after trimming may not appear as a cell, so it is required only
        // when it has content.
        QVERIFY2(nota || obsGuardada.trimmed().isEmpty(), qPrintable(a));
    }
    // What the service received is what was typed, through the web sanitiser.
    QStringList enviados;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            if (qEnvironmentVariableIsSet("TEMPORADA_JSON"))
                qInfo().noquote() << r.path << r.files.value(0).content.left(3000);
            enviados << r.path;
            const QJsonObject lote = loteEnviado(r);
            // m_t.nomeEnviado is the sanitised form of the name; the file keeps nome_inventario,
            // the name as stored.
            QCOMPARE(lote.value(QStringLiteral("nome_inventario")).toString(), m_t.nomeEnviado);
            const QJsonArray animais = lote.value(QStringLiteral("animais")).toArray();
            QCOMPARE(animais.size(), 1);
            QCOMPARE(animais.at(0).toObject().value(QStringLiteral("numero_animal")).toString(), QStringLiteral("I-1"));
            QCOMPARE(animais.at(0).toObject().value(QStringLiteral("obs")).toString(), m_t.nota100Enviada);
        }
    QCOMPARE(enviados.size(), 1);
    QCOMPARE(count(QStringLiteral("tb_inventarios")), 0);
    QCOMPARE(count(QStringLiteral("tb_inventarios_animais")), 0);
    QVERIFY(regras("inventário"));
    m_regras->pastas.clear();
}

// A donor cow of this computer, typed in the donor list's window.
void tst_Temporada::doadora()
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    // The donor list's new-record button, under the name it has.
    modal.on<TfrmListaDoadoras>([](TfrmListaDoadoras *l) {
        l->btnNovoTouro->click();
        return int(mrCancel);
    });
    modal.on<TfrmDoadorasCadastro>([&](TfrmDoadorasCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->edNomeDoadora->setFocus();
        digitarComPrefixo(QStringLiteral("Mimosa ")); // the season finds her by this name
        f->edRgd->setFocus();
        digitar(QStringLiteral("RGD-77"));
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbRacas->SetKeyValue(qint64(1));
        f->btnGravar->click();
        return f->ModalResult();
    });
    m_main->actOpenListaDoadoras->trigger();
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // The first local donor gets id -1. Her name is stored upper-cased after the typed prefix,
    // with RGD-77, race 1 and active 1. The farm set from F::Fazenda must be stored as 10.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_doadora, rgd, id_fazenda, id_raca, ativo FROM tb_doadoras WHERE id = -1")),
             QStringList{QStringLiteral("MIMOSA ") + m_t.doadora + QStringLiteral(":RGD-77:10:1:1")});
    QVERIFY(regras("doadora"));
}

// The TETF pre-lot's recipients exported into a lot; its TETF1 given this computer's
// bull and a technician at once.
void tst_Temporada::tetfPreLote()
{
    // Sends pre-lot 8101's two recipients to TETF1 and adds one new recipient typed with the run's
    // text. It gives all three the local bull -1 and technician 40 at once, then each her donor
    // and embryo in her own form. Finally it records what the upload must send for the new
    // recipient.
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmControleTetf>([&](TfrmControleTetf *f) {
        marcarPreLote(f, F::PreLoteTetf);
        f->btnEnviarTetf1->click();
        return int(mrCancel);
    });
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "Pré-lote TETF:" << modal.shown << textos(caixas)
                      << m_db->rows(QStringLiteral("SELECT id, id_fazenda, id_estacao_monta FROM tb_pre_lotes_tetf"))
                      << m_db->rows(QStringLiteral("SELECT id, nome_lote FROM tb_lotes_tetf"));
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // Both recipients of pre-lot 8101 are now rows of tb_tetf1 under the pre-lot's id.
    QCOMPARE(count(QStringLiteral("tb_tetf1"), QStringLiteral("id_lote = 8101")), 2);
    // The service learns the recipients with the lot's first round.
    m_regras->Aceitar(QStringLiteral("tb_tetf1"), {F::PreLoteTetf});
    QVERIFY(regras("pré-lote na TETF1"));

    modal.on<TfrmControleTetf>([&](TfrmControleTetf *f) {
        listarLotes(f);
        if (f->tbListaLotesTetf->Locate(QStringLiteral("id_lote"), F::PreLoteTetf))
            f->btnOperacoesLoteTetf->click();
        return int(mrCancel);
    });
    modal.on<TfrmOperacoesLotesTetf>([](TfrmOperacoesLotesTetf *f) {
        f->btnTetf1->click();
        return int(mrCancel);
    });
    // One new recipient first, her number and chip typed with this run's text.
    QString hostilNumero, hostilChip;
    modal.on<TfrmControleTetf1>([&](TfrmControleTetf1 *f) {
        // This handler is registered inside the TETF1 form's handler, so it answers only the
        // new-recipient form opened by the Space press below.
        modal.on<TfrmAnimaisTetf1Cadastro>([&](TfrmAnimaisTetf1Cadastro *a) {
            novaReceptoraTetf1(a, hostilNumero, hostilChip);
            return int(mrCancel);
        });
        // A keyboard reader types her chip: the chip box takes input from the form's opening.
        TLeitorBastao::GetInstance()->TipoLeitor = tpUsb;
        // The reader type is switched only around this press and set back to tpNenhum after it, so
        // later forms do not take chip input.
        if (Ativar(f)) {
            f->btnNovoAnimal->setFocus();
            Tecla(Qt::Key_Space);
        }
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        f->btnSelectAllAnimais->click();
        // The bulk-edit window is answered by the TfrmAlterarSelecionadosTetf handler further
        // down, which sets bull -1 and technician 40 on every selected row.
        f->btnAlterarSelecionados->click();
        // Each recipient's donor and embryo in her own form: Enter on her row.
        for (int r = 0; r < f->tbListaAnimais->RecordCount(); ++r) {
            // A new handler is registered for each row before Enter opens her form. The cursor
            // reaches row r by First() and then r calls to Next(); with three rows, r goes 0, 1,
            // 2.
            modal.on<TfrmAnimaisTetf1Cadastro>([this](TfrmAnimaisTetf1Cadastro *a) {
                if (!Ativar(a))
                    return int(mrCancel);
                a->edBuscaDoadora->setFocus();
                digitar(QStringLiteral("RGD-77")); // the search goes by registry number first
                Tecla(Qt::Key_Return);
                digitarEmbriao(a, F::PreLoteTetf, QStringLiteral("TETF1"), 90001);
                a->btnGravar->click();
                return int(mrCancel);
            });
            if (!Ativar(f))
                return int(mrCancel);
            // Re-positioning from the first row on each pass gives the same row order every time,
            // whatever the previous form left selected.
            f->tbListaAnimais->First();
            for (int i = 0; i < r; ++i)
                f->tbListaAnimais->Next();
            f->GridAnimais->setFocus();
            Tecla(Qt::Key_Return);
        }
        return int(mrCancel);
    });
    modal.on<TfrmAlterarSelecionadosTetf>([](TfrmAlterarSelecionadosTetf *f) {
        // -1 is the local bull typed in touroEPartida; uploadTouros later renumbers it to 90001.
        f->cbTouros->SetKeyValue(qint64(-1));
        f->cbTecnicos->SetKeyValue(qint64(40));
        f->btnGravar->click();
        return f->ModalResult();
    });
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "TETF1:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // All three recipients, the two from the pre-lot and the new one, carry bull -1, technician 40
    // and the local donor -1.
    QCOMPARE(count(QStringLiteral("tb_tetf1"), QStringLiteral("id_lote = 8101 AND id_touro = -1 AND id_tecnico = 40 AND "
                                                              "id_doadora = -1")),
             3);
    // Checks her number and chip as stored in tb_tetf1. Any failure there is reported by that
    // helper, hence the check just after.
    identificacaoGuardada(QStringLiteral("tb_tetf1"), "numero_receptora", F::PreLoteTetf, hostilNumero, hostilChip);
    if (QTest::currentTestFailed())
        return;
    // The upload sends her as stored, through the web sanitiser.
    const QString id = m_db->scalar(QStringLiteral("SELECT id_animal FROM tb_tetf1 WHERE id_lote = 8101 AND "
                                                   "numero_receptora = %1")
                                        .arg(SqlTextLiteral(QStringLiteral("H-") + m_t.numero)))
                           .toString();
    // Kept as her local, negative id. tetfRodadas turns it into the service's id as 900000 - id,
    // so -5 becomes 900005.
    m_idReceptoraNova = id.toInt();
    // The entry keyed "8101:TETF1:<id>" must already exist from digitarEmbriao. Her expected sent
    // number and chip are added to it, sanitised, with their "H-" and "K-" prefixes.
    QJsonObject &esperado = m_camposTetf[QStringLiteral("8101:TETF1:") + id];
    QVERIFY2(!esperado.isEmpty(), qPrintable(id)); // her embryo, typed in her form
    esperado.insert(QStringLiteral("numero_receptora"), QStringLiteral("H-") + m_t.numeroEnviado);
    esperado.insert(QStringLiteral("numero_chip"), QStringLiteral("K-") + m_t.numeroEnviado);
    QVERIFY(regras("TETF1 em bloco"));
}

// Checks a refused donor upload first, then uploads the donor and then the TETF lots. Every queued
// operation must arrive, with the renumbered bull and donor on the pre-lot's three recipients, and
// lot 8101 must leave the local database.
void tst_Temporada::uploadTetf()
{
    doadoraRecusada();
    if (QTest::currentTestFailed())
        return;
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    const QStringList fila = m_db->rows(QStringLiteral("SELECT id_lote, nome_operacao FROM tb_uploads_tetf ORDER BY id"));
    m_servico->requests.clear();
    QString doadoras;
    enviarPela<TfrmUploadsTetf>(modal, m_main->actOpenUploadTetf, [&](TfrmUploadsTetf *f) {
        // The donor goes first, as the lot's upload asks.
        f->PageControl1->setCurrentIndex(2);
        // The donor page is index 2 and the lots page is index 0. The donor's reply is read before
        // the lot upload adds its own.
        f->btnSelectAllDoadoras->click();
        f->bnUploadDoadoras->click();
        doadoras = m_caixas.last().text;
        f->PageControl1->setCurrentIndex(0);
        f->btnSelectAllLotesTetf->click();
        f->bnUploadLotesTetf->click();
    });
    QCOMPARE(doadoras, QStringLiteral("Upload efetuado com sucesso."));
    // After the donor upload no local donor remains, and the donor with RGD-77 now has the
    // service's id 90001.
    QCOMPARE(count(QStringLiteral("tb_doadoras"), QStringLiteral("id < 0")), 0);
    QCOMPARE(count(QStringLiteral("tb_doadoras"), QStringLiteral("id = 90001 AND rgd = 'RGD-77'")), 1);
    qInfo().noquote() << "Fila TETF:" << fila << "Caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QStringList recebidos, touros, doadorasEnviadas;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            const QJsonObject lote = loteEnviado(r);
            if (lote.isEmpty()) { // the donor's own upload
                conferirDoadoraEnviada(QJsonDocument::fromJson(r.files.value(0).content).object().value(QStringLiteral("doadora")).toObject());
                continue;
            }
            // A TETF lot's diagnosis goes as "TEDGn", queued as "DGn".
            recebidos << QStringLiteral("%1:%2").arg(lote.value(QStringLiteral("id")).toInt())
                             .arg(lote.value(QStringLiteral("operacao")).toString().toUpper().replace(QStringLiteral("TEDG"), QStringLiteral("DG")));
            for (const QJsonValue &a : lote.value(QStringLiteral("animais")).toArray()) {
                conferirEnvioMesclado(lote.value(QStringLiteral("operacao")).toString().toUpper(), a.toObject());
                conferirCamposTetf(lote.value(QStringLiteral("id")).toInt(), lote.value(QStringLiteral("operacao")).toString().toUpper(), a.toObject());
                if (lote.value(QStringLiteral("id")).toInt() != F::PreLoteTetf)
                    continue; // the merged lots' members are checked on their own
                // Only pre-lot 8101's recipients reach these lists, three of each, matching the
                // three rows asserted in tetfPreLote.
                touros << QString::number(a.toObject().value(QStringLiteral("id_touro")).toInt());
                doadorasEnviadas << QString::number(a.toObject().value(QStringLiteral("id_doadora")).toInt());
            }
        }
    QVERIFY(mesmosEnvios(recebidos, fila));
    QVERIFY(m_doadoraEnviada);
    QVERIFY2(camposTetfNaoRecebidos().isEmpty(), qPrintable(camposTetfNaoRecebidos().join(QLatin1Char(','))));
    // The bull went first and the round names it by the service's number.
    QCOMPARE(touros, QStringList(3, QStringLiteral("90001")));
    // The donor was likewise renumbered from -1 to 90001 before the lot's rows were sent.
    QCOMPARE(doadorasEnviadas, QStringList(3, QStringLiteral("90001")));
    QCOMPARE(count(QStringLiteral("tb_uploads_tetf")), 0);
    QCOMPARE(count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id = 8101")), 0);
    QCOMPARE(count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id = 8001")), 1); // not worked on, kept
    QVERIFY(regras("upload TETF"));
}

// A bull of this computer with a semen batch, typed in the bull list's windows.
void tst_Temporada::touroEPartida()
{
    // Adds a bull and then a semen batch for it. The list's filter is removed so that the new
    // bull, id -1, can be located and given the batch.
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmListaTouros>([&](TfrmListaTouros *l) {
        l->btnNovoTouro->click();
        l->btnRemoverFiltro->click();
        // -1 is the first local bull's id; the batch is added only if it is found.
        if (l->tbListaTouros->Locate(QStringLiteral("id"), -1))
            l->btnNovaPartida->click();
        return int(mrCancel);
    });
    modal.on<TfrmTourosCadastro>([&](TfrmTourosCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->edNomeTouro->setFocus();
        digitarTexto();
        f->cbRacas->SetKeyValue(qint64(1));
        f->btnGravar->click();
        return f->ModalResult();
    });
    modal.on<TfrmPartidasTouroCadastro>([&](TfrmPartidasTouroCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->edPartida->setFocus();
        digitarComPrefixo(QStringLiteral("S-"));
        f->btnGravar->click();
        return f->ModalResult();
    });
    m_main->actOpenListaTouros->trigger();
    qInfo().noquote() << "Touro:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT nome_touro FROM tb_touros WHERE id = -1")).toString(), m_t.touro);
    // A batch is stored without special characters, as the service's batches are.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT partida FROM tb_partidas_touro WHERE id_touro = -1")),
             QStringList{m_t.partida});
    QVERIFY(regras("touro e partida"));
}

// The bull goes to the service, which gives it its number: every reference follows.
void tst_Temporada::uploadTouros()
{
    // Uploads every local bull. Afterwards the bull must exist only under the service's id 90001,
    // and its batch must point at that id.
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    m_servico->requests.clear();
    enviarPela<TfrmUploadsTouros>(modal, m_main->actOpenUploadTouros, [&](TfrmUploadsTouros *f) {
        f->btnSelectAllTouros->click();
        f->bnUploadTouros->click();
    });
    qInfo().noquote() << "Upload touros:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QStringList enviados;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            const QJsonObject touro =
                QJsonDocument::fromJson(r.files.value(0).content).object().value(QStringLiteral("touro")).toObject();
            enviados << QStringLiteral("%1:%2").arg(touro.value(QStringLiteral("id")).toInt())
                            .arg(touro.value(QStringLiteral("nome_touro")).toString());
        }
    // The bull is sent under its local id -1, with the name sanitised as in m_t.touroEnviado.
    QCOMPARE(enviados, QStringList{QStringLiteral("-1:") + m_t.touroEnviado});
    // Renumbered where it is named; nothing keeps the local number.
    QCOMPARE(count(QStringLiteral("tb_touros"), QStringLiteral("id = -1")), 0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT nome_touro FROM tb_touros WHERE id = 90001")).toString(), m_t.touro);
    QCOMPARE(count(QStringLiteral("tb_partidas_touro"), QStringLiteral("id_touro = 90001")), 1);
    QCOMPARE(count(QStringLiteral("tb_partidas_touro"), QStringLiteral("id_touro = -1")), 0);
    // Tells the rule checker that id_touro -1 became 90001, so references renumbered by the upload
    // are not reported.
    m_regras->AceitarNumeroNovo(QStringLiteral("id_touro"), -1, 90001);
    QVERIFY(regras("upload de touros"));
}

// The checker itself: each rule broken once on a sound database is reported, and
// only that one.
void tst_Temporada::regrasApontamCadaFalha_data()
{
    // Each row holds either SQL that breaks one rule, or a file path under the program's home that
    // the checker must report, together with the message expected.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("regra");
    QTest::newRow("dg sem lote") << "INSERT INTO tb_dg2(id_animal, id_lote) VALUES(5, 999)"
                                 << "tb_dg2 sem tb_lotes_iatf: 999";
    QTest::newRow("genérico sem lote") << "INSERT INTO tb_animais_dg_generico_tetf(id_animal, id_lote) VALUES(5, 998)"
                                       << "tb_animais_dg_generico_tetf sem tb_lotes_tetf: 998";
    QTest::newRow("animal de pré-lote sem pré-lote")
        << "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote) VALUES(5, -7)"
        << "tb_animais_pre_lote_iatf sem tb_pre_lotes_iatf: -7";
    QTest::newRow("fila sem lote") << "INSERT INTO tb_uploads_apenas_dg(id_lote, id_operacao, nome_operacao) VALUES(77, 1, "
                                      "'DG1')"
                                   << "tb_uploads_apenas_dg sem tb_lotes_apenas_dg: 77";
    QTest::newRow("lote local sem protocolo") << "INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-3, 'x')"
                                              << "lote TETF local sem protocolo da TETF1: -3";
    QTest::newRow("membro de mesclado inexistente")
        << "INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(50, 'x', 4)"
        << "lote iatf em lote mesclado inexistente: 50:4";
    QTest::newRow("rodada alterada sem fila")
        << "INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(51, 'x'); INSERT INTO tb_iatf3(id_animal, id_lote) VALUES(9, 51)"
        << "rodada alterada sem fila: tb_iatf3 lote 51 IATF3";
    QTest::newRow("genérico alterado sem fila")
        << "INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(52, 'x'); INSERT INTO tb_iatf_generico(id_animal, id_lote, "
           "tipo_iatf) VALUES(9, 52, 'IATF2')"
        << "rodada alterada sem fila: tb_iatf_generico lote 52 IATF2";
    QTest::newRow("chip repetido") << "INSERT INTO tb_inventarios(id, nome_inventario) VALUES(1, 'x'); INSERT INTO "
                                      "tb_inventarios_animais(id_inventario, numero_chip) VALUES(1, 'C1'), (1, 'C1')"
                                   << "numero_chip repetido em um lote de tb_inventarios_animais: C1";
    QTest::newRow("id de 64 bits") << "INSERT INTO tb_touros(id, nome_touro) VALUES(4294967296, 'x')"
                                   << "tb_touros.id fora de 32 bits: 4294967296";
    QTest::newRow("contador atrás") << "INSERT INTO tb_pre_lotes_tetf(id) VALUES(8); INSERT INTO "
                                       "tb_animais_pre_lote_tetf(id_animal, id_lote) VALUES(-4, 8)"
                                    << "contador id_animal_tetf atrás de um id local: 0:-4";
    // A file left behind: named by its path under the program folder.
    QTest::newRow("documento de upload") << "uploads/uploadIatf1.json" << "documento de upload deixado: uploadIatf1.json";
    // For temporary files only the start of the message is given; the test compares with
    // startsWith, so the message can name the file after it.
    QTest::newRow("planilha pela metade") << "downloads/.~lote.xlsx.Ab12Cd" << "arquivo temporário deixado: ";
    QTest::newRow("journal aberto") << "database/morvanta.db3-journal" << "arquivo temporário deixado: ";
}

// First requires a sound database with no failures. An INSERT row is executed and must give
// exactly its one message. Any other row creates an empty file at the path, which must give one
// failure starting with the expected text.
void tst_Temporada::regrasApontamCadaFalha()
{
    QFETCH(QString, sql);
    QFETCH(QString, regra);
    QCOMPARE(m_regras->Verificar(), QStringList());
    if (sql.startsWith(QLatin1String("INSERT"))) {
        m_db->exec(sql);
        QCOMPARE(m_regras->Verificar(), QStringList{regra});
        return;
    }
    // The path is taken from the database's home folder, and any missing folders are created, such
    // as "database/" for the journal row.
    const QString caminho = QDir(m_db->home()).filePath(sql);
    QVERIFY(QDir().mkpath(QFileInfo(caminho).path()));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QStringList falhas = m_regras->Verificar();
    QCOMPARE(falhas.size(), 1);
    QVERIFY2(falhas.first().startsWith(regra), qPrintable(falhas.first()));
    // The file is removed and its removal asserted, so that the next row's first Verificar()
    // starts clean.
    QVERIFY(QFile::remove(caminho));
}

namespace {
// One run of the season: the text the technician types in every free-text box of it.
struct Execucao
{
    // Key used by temporada() to pick the run.
    const char *nome;
    QString texto;
    // The values the steps expect for this text in each box, stored and sent. The steps read them
    // through m_t.
    Textos textos;
};

// Each run pairs the text typed everywhere with its expected results, given in the fixed field
// order of Textos.
QList<Execucao> execucoes()
{
    QList<Execucao> lista;
    const QString comum = QStringLiteral("Vazia, revisar em 30 dias");
    const QString COMUM = QStringLiteral("VAZIA, REVISAR EM 30 DIAS");
    // Plain text. The expectations show which boxes upper-case it, which cut it short ("VAZIA,
    // REVISAR EM") and which add " C".
    lista.append({"comum", comum,
                  Textos{comum, comum, comum + QStringLiteral(" C"), comum + QStringLiteral(" C"), comum, comum, COMUM, COMUM,
                         COMUM, COMUM, QStringLiteral("VAZIA, REVISAR EM"), QStringLiteral("VAZIA, REVISAR EM"),
                         QStringLiteral("VAZIA, REVISAR EM 30 DI"), QStringLiteral("VAZIA, REVISAR EM 30 DI"), COMUM, COMUM,
                         QStringLiteral("S-VAZIA REVISAR EM")}});
    // Quotes, an accent and SQL-like text. The sent form drops quotes, semicolons and the
    // underscore, and turns Á into A: "tb_dg1;" goes as "tbdg1", and "d'Água" as "dAgua".
    const QString aspas = QStringLiteral("d'Água \"x\" '); DELETE FROM tb_dg1; --");
    const QString aspasEnviadas = QStringLiteral("dAgua x ) DELETE FROM tbdg1 --");
    const QString ASPAS = QStringLiteral("D'ÁGUA \"X\" '); DELETE FROM TB_DG1; --");
    const QString ASPAS_ENVIADAS = QStringLiteral("DAGUA X ) DELETE FROM TBDG1 --");
    lista.append({"aspas", aspas,
                  Textos{aspas, aspasEnviadas, aspas + QStringLiteral(" C"), aspasEnviadas + QStringLiteral(" C"), aspas,
                         aspasEnviadas, ASPAS, ASPAS_ENVIADAS, ASPAS, ASPAS_ENVIADAS, QStringLiteral("D'ÁGUA \"X\" '); DEL"),
                         QStringLiteral("DAGUA X ) DEL"), QStringLiteral("D'ÁGUA \"X\" '); DELETE F"),
                         QStringLiteral("DAGUA X ) DELETE F"), ASPAS, ASPAS_ENVIADAS, QStringLiteral("S-DAGUA X  DEL")}});
    // Placeholders of the arg style. Stored they stay as typed; sent, every '%' is dropped, so "%1
    // %2 %L1 %%" goes as "1 2 L1 ".
    const QString porcento = QStringLiteral("%1 %2 %L1 %%");
    const QString porcentoEnviado = QStringLiteral("1 2 L1 ");
    lista.append({"porcento", porcento,
                  Textos{porcento, porcentoEnviado, porcento + QStringLiteral(" C"), QStringLiteral("1 2 L1  C"), porcento,
                         porcentoEnviado, porcento, porcentoEnviado, porcento, porcentoEnviado, porcento, porcentoEnviado,
                         porcento, porcentoEnviado, porcento, porcentoEnviado, QStringLiteral("S-1 2 L1")}});
    // Runs of one repeated letter, so that a box's length cap can be read from the expectations.
    // For a 5000-character input the boxes keep 60, 100, 18, 23 or 37 characters.
    const auto x = [](int n) { return QString(n, QLatin1Char('x')); };
    const auto X = [](int n) { return QString(n, QLatin1Char('X')); };
    lista.append({"longo", x(5000),
                  Textos{x(60), x(60), x(60), x(60), x(100), x(100), X(100), X(100), X(60), X(60), X(18), X(18), X(23), X(23),
                         X(37), X(37), QStringLiteral("S-") + X(18)}});
    const auto e = [](int n) { return QString(n, QLatin1Char('e')); };
    const auto E = [](int n) { return QString(n, QLatin1Char('E')); };
    // Where the "longo" run expects n characters, this run expects n - 1 'e's, for example e(59)
    // for x(60). The final character added after the 59 letters is never kept in part.
    lista.append({"emoji", e(59) + QString::fromUtf8("\xF0\x9F\x90\x84"),
                  Textos{e(59), e(59), e(59), e(59), e(99), e(99), E(99), E(99), E(59), E(59), E(17), E(17), E(22), E(22),
                         E(36), E(36), QStringLiteral("S-") + E(17)}});
    // A control character is not taken by a box.
    const QString nul = QStringLiteral("antesdepois");
    const QString NUL = QStringLiteral("ANTESDEPOIS");
    // A NUL between two words. Every box must keep "antesdepois", upper-cased where the box
    // upper-cases.
    lista.append({"nul", QStringLiteral("antes") + QChar(0) + QStringLiteral("depois"),
                  Textos{nul, nul, nul + QStringLiteral(" C"), nul + QStringLiteral(" C"), nul, nul, NUL, NUL, NUL, NUL, NUL,
                         NUL, NUL, NUL, NUL, NUL, QStringLiteral("S-ANTESDEPOIS")}});
    return lista;
}
} // namespace

// Runs the whole season once with the named run's text. The steps' shared lists are emptied first,
// so a previous run's expectations do not carry over.
void tst_Temporada::temporada(const char *nome)
{
    const QList<Execucao> lista = execucoes();
    // An unknown name fails at once with that name.
    const auto execucao = std::find_if(lista.begin(), lista.end(), [nome](const Execucao &e) { return qstrcmp(e.nome, nome) == 0; });
    QVERIFY2(execucao != lista.end(), nome);
    m_execucao = nome;
    m_texto = execucao->texto;
    m_t = execucao->textos;
    m_notasDg1.clear();
    m_enviosMesclados.clear();
    m_rodadasIatf.clear();
    m_rodadasRecebidas.clear();
// PASSO runs one step and returns as soon as the test has failed, so later steps never run on a
// broken state.
#define PASSO(chamada)                                                                                                 \
    chamada;                                                                                                           \
    if (QTest::currentTestFailed())                                                                                    \
        return;
    m_camposTetf.clear();
    m_doadoraEnviada = false;
    PASSO(cargaEDownloads());
    PASSO(relatorioPreLoteIatf());
    // A snapshot of the records no step should touch, compared again at the end. It must include
    // lot 7001.
    const QString intocadosAntes = intocados();
    QVERIFY(intocadosAntes.contains(QLatin1String("7001")));
    PASSO(iatfPreLote());
    PASSO(inventarioParaRepasses());
    PASSO(iatf1Trabalho());
    PASSO(uploadsIatf());
    PASSO(envioIatf1());
    // Pre-lot 7101's lot left the local database with its IATF1 upload, and it stays gone after
    // the further rounds' upload.
    QCOMPARE(count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = 7101")), 0);
    PASSO(rodadasIatf());
    PASSO(uploadsIatf());
    QCOMPARE(count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = 7101")), 0);
    PASSO(dg1PorTeclado(F::OutroLoteIatf, {QStringLiteral("201"), QStringLiteral("202")}));
    PASSO(repasseDoDg());
    PASSO(apenasDg3());
    PASSO(mescladoIatf());
    PASSO(mescladoDgIatf());
    PASSO(apenasDgRodadas());
    PASSO(relatorios());
    PASSO(uploadRecusado());
    PASSO(uploadsIatf());
    PASSO(touroEPartida());
    PASSO(inventario());
    PASSO(doadora());
    PASSO(tetfPreLote());
    // Must come before uploadTetf, while TETF1 of the lot is still queued, because that is what
    // makes DG1 refused.
    PASSO(tetfDg1AntesDoUpload());
    // The merged TETF lots' generic TETF and generic diagnosis
    PASSO(mescladosTetf());
    // The bulls go up before the TETF lots, so the lot's rows are sent with bull 90001, as
    // uploadTetf asserts.
    PASSO(uploadTouros());
    PASSO(uploadTetf());
    PASSO(tetfRodadas());
    PASSO(coletaOvulos());
    // Every record sent left the local database; nothing else did, nor changed.
    QCOMPARE(count(QStringLiteral("tb_lotes_iatf")), 1);
    // One TETF lot remains locally: 8001, which uploadTetf checks was kept because it was never
    // worked on.
    QCOMPARE(count(QStringLiteral("tb_lotes_tetf")), 1);
    QCOMPARE(count(QStringLiteral("tb_pre_lotes_iatf")) + count(QStringLiteral("tb_pre_lotes_tetf")), 0);
    QCOMPARE(count(QStringLiteral("tb_lotes_apenas_dg")), 0);
    QCOMPARE(count(QStringLiteral("tb_touros"), QStringLiteral("id < 0")) + count(QStringLiteral("tb_doadoras"),
                                                                                  QStringLiteral("id < 0")),
             0);
    // Records that no step should touch are unchanged from the snapshot taken after the downloads.
    QCOMPARE(intocados(), intocadosAntes);
    // Every note of the merged lots' and the diagnosis-only lot's work was sent.
    QCOMPARE(m_enviosMesclados.keys(), QStringList());
    QCOMPARE(rodadasNaoRecebidas(), QStringList());
    QVERIFY(regras("fim da temporada"));
}

// Generates the test executable's main(), which creates the application object and runs every test
// slot of tst_Temporada.
QTEST_MAIN(tst_Temporada)
