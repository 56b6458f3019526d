#include "platform/DecisaoFocoX11.h"
#ifdef MORVANTA_XCB
#include "platform/FocoExternoX11.h"
#endif

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#ifdef MORVANTA_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

using FocoDeTrabalho::FocoExterno;
using FocoDeTrabalho::JanelaX11;
using FocoDeTrabalho::RespostasX11;

Q_DECLARE_METATYPE(FocoDeTrabalho::FocoExterno)
Q_DECLARE_METATYPE(FocoDeTrabalho::RespostasX11)

namespace {
// Windows of the decision's cases: the root, another program's client window, its child and
// frame, the window manager's own window, the program's window and its frame.
constexpr quint32 kRaiz = 0x100;
constexpr quint32 kCliente = 0x400001;
constexpr quint32 kFilho = 0x400002;
constexpr quint32 kMoldura = 0x200010;
constexpr quint32 kDoGerenciador = 0x200001;
constexpr quint32 kNossa = 0x600001;
constexpr quint32 kFilhoNosso = 0x600002;

RespostasX11 respostas(bool gerenciador, QList<JanelaX11> subida, quint32 ativa = 0, bool ativaGerenciada = false)
{
    RespostasX11 r;
    r.gerenciador = gerenciador;
    r.raiz = kRaiz;
    r.subida = std::move(subida);
    r.ativa = ativa;
    r.ativaGerenciada = ativaGerenciada;
    r.nossas = {kNossa};
    return r;
}
} // namespace

class TestFocoExternoX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void decideFromTheServersAnswers_data();
    void decideFromTheServersAnswers();
    void asksARealServer_data();
    void asksARealServer();

private:
    QProcess m_xvfb;
    QByteArray m_display;
    QString m_semServidor;
};

void TestFocoExternoX11::decideFromTheServersAnswers_data()
{
    QTest::addColumn<RespostasX11>("r");
    QTest::addColumn<FocoExterno>("esperado");
    using F = FocoExterno;
    const JanelaX11 cliente{kCliente, true};
    const JanelaX11 filho{kFilho, false};
    const JanelaX11 moldura{kMoldura, false};
    QTest::newRow("another program's window") << respostas(true, {cliente}) << F::OutroPrograma;
    QTest::newRow("its child") << respostas(true, {filho, cliente}) << F::OutroPrograma;
    QTest::newRow("one of ours") << respostas(true, {{kNossa, true}}) << F::NenhumPrograma;
    QTest::newRow("a child of ours") << respostas(true, {{kFilhoNosso, false}, {kNossa, false}}) << F::NenhumPrograma;
    QTest::newRow("a frame") << respostas(true, {moldura}) << F::NenhumPrograma;
    QTest::newRow("the window manager's own window") << respostas(true, {{kDoGerenciador, false}}) << F::NenhumPrograma;
    // The root, PointerRoot or no window: nothing on the way up.
    QTest::newRow("the root") << respostas(true, {}) << F::NenhumPrograma;
    QTest::newRow("the root, another program's window active")
        << respostas(true, {}, kCliente, true) << F::OutroPrograma;
    QTest::newRow("a frame, another program's window active")
        << respostas(true, {moldura}, kCliente, true) << F::OutroPrograma;
    QTest::newRow("the root, ours active") << respostas(true, {}, kNossa, true) << F::NenhumPrograma;
    QTest::newRow("the root, the root active") << respostas(true, {}, kRaiz, true) << F::NenhumPrograma;
    QTest::newRow("the root, an unmanaged window active") << respostas(true, {}, kDoGerenciador, false)
                                                          << F::NenhumPrograma;
    QTest::newRow("no window manager, another client's window") << respostas(false, {{kCliente, false}})
                                                                << F::OutroPrograma;
    QTest::newRow("no window manager, its child") << respostas(false, {filho, {kCliente, false}})
                                                  << F::OutroPrograma;
    QTest::newRow("no window manager, ours") << respostas(false, {{kNossa, false}}) << F::NenhumPrograma;
    QTest::newRow("no window manager, the root") << respostas(false, {}) << F::NenhumPrograma;
    RespostasX11 sumiu = respostas(true, {});
    sumiu.interrompida = true;
    QTest::newRow("a window gone between the requests") << sumiu << F::Desconhecido;
    RespostasX11 xwayland = respostas(true, {});
    xwayland.xwayland = true;
    QTest::newRow("XWayland") << xwayland << F::Desconhecido;
}

void TestFocoExternoX11::decideFromTheServersAnswers()
{
    QFETCH(RespostasX11, r);
    QFETCH(FocoExterno, esperado);
    QCOMPARE(FocoDeTrabalho::DecidirFocoX11(r), esperado);
}

// The test's own X server: Xvfb tells the display it took on its output.
void TestFocoExternoX11::initTestCase()
{
#ifdef MORVANTA_XCB
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_semServidor = QStringLiteral("Xvfb is not installed");
        return;
    }
    m_xvfb.setStandardErrorFile(QProcess::nullDevice());
    m_xvfb.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "320x240x24"});
    QByteArray saida;
    while (!saida.contains('\n') && m_xvfb.waitForReadyRead(20000))
        saida += m_xvfb.readAllStandardOutput();
    if (!saida.contains('\n')) {
        m_semServidor = QStringLiteral("Xvfb did not start: %1").arg(m_xvfb.errorString());
        return;
    }
    m_display = ':' + saida.trimmed();
#else
    m_semServidor = QStringLiteral("built without xcb");
#endif
}

void TestFocoExternoX11::cleanupTestCase()
{
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(20000))
        m_xvfb.kill();
}

#ifdef MORVANTA_XCB
namespace {
// One X client of the test.
class Cliente
{
public:
    explicit Cliente(const QByteArray &display) : m_c(xcb_connect(display.constData(), nullptr))
    {
        if (ok())
            m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Cliente() { xcb_disconnect(m_c); }
    Cliente(const Cliente &) = delete;
    Cliente &operator=(const Cliente &) = delete;

    xcb_connection_t *c() const { return m_c; }
    bool ok() const { return !xcb_connection_has_error(m_c); }
    xcb_window_t raiz() const { return m_raiz; }

    xcb_window_t janela(xcb_window_t pai)
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        erros += erro(xcb_create_window_checked(m_c, XCB_COPY_FROM_PARENT, w, pai, 0, 0, 50, 50, 0,
                                                XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr));
        erros += erro(xcb_map_window_checked(m_c, w));
        return w;
    }
    xcb_atom_t atomo(const char *nome)
    {
        const auto r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    int erro(xcb_void_cookie_t pedido)
    {
        xcb_generic_error_t *e = xcb_request_check(m_c, pedido);
        std::free(e);
        return e ? 1 : 0;
    }
    // The errors the server sent this client unasked: what Qt prints for its connection.
    int errosNaFila()
    {
        int n = 0;
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
            n += e->response_type == 0;
            std::free(e);
        }
        return n;
    }
    // The sequence number the next request will get.
    unsigned proximoPedido()
    {
        const xcb_get_input_focus_cookie_t pedido = xcb_get_input_focus(m_c);
        std::free(xcb_get_input_focus_reply(m_c, pedido, nullptr));
        return pedido.sequence + 1;
    }
    int erros = 0;

private:
    xcb_connection_t *m_c;
    xcb_window_t m_raiz = XCB_NONE;
};
} // namespace
#endif

void TestFocoExternoX11::asksARealServer_data()
{
    QTest::addColumn<bool>("gerenciador");
    // The window with the focus: a name below, or "root", "none", "pointer root".
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("ativa");
    QTest::addColumn<bool>("somePeloCaminho");
    QTest::addColumn<FocoExterno>("esperado");
    // Requests the query sends: its atoms were interned once, when it was made.
    QTest::addColumn<int>("pedidos");
    using F = FocoExterno;
    QTest::newRow("a client window with WM_STATE") << true << "client" << "" << false << F::OutroPrograma << 5;
    QTest::newRow("its child") << true << "child" << "" << false << F::OutroPrograma << 7;
    QTest::newRow("the root") << true << "root" << "" << false << F::NenhumPrograma << 3;
    QTest::newRow("none") << true << "none" << "" << false << F::NenhumPrograma << 3;
    QTest::newRow("pointer root") << true << "pointer root" << "" << false << F::NenhumPrograma << 3;
    QTest::newRow("its frame") << true << "frame" << "" << false << F::NenhumPrograma << 5;
    QTest::newRow("the window manager's own window") << true << "wm" << "" << false << F::NenhumPrograma << 5;
    QTest::newRow("_NET_ACTIVE_WINDOW naming it, the root") << true << "root" << "client" << false << F::OutroPrograma << 4;
    QTest::newRow("_NET_ACTIVE_WINDOW naming it, its frame") << true << "frame" << "client" << false << F::OutroPrograma << 6;
    QTest::newRow("_NET_ACTIVE_WINDOW naming ours") << true << "root" << "ours" << false << F::NenhumPrograma << 3;
    QTest::newRow("ours, managed") << true << "ours" << "ours" << false << F::NenhumPrograma << 3;
    QTest::newRow("a child of ours") << true << "child of ours" << "" << false << F::NenhumPrograma << 5;
    QTest::newRow("a window destroyed between the requests") << true << "child" << "" << true << F::Desconhecido << 5;
    QTest::newRow("no window manager, another client's window") << false << "client" << "" << false << F::OutroPrograma << 5;
    QTest::newRow("no window manager, its child") << false << "child" << "" << false << F::OutroPrograma << 7;
    QTest::newRow("no window manager, ours") << false << "ours" << "" << false << F::NenhumPrograma << 3;
    QTest::newRow("no window manager, the root") << false << "root" << "" << false << F::NenhumPrograma << 3;
}

// The program, another program and a window manager as three clients of a server of the
// test's own; the query runs on the program's connection, as it does on Qt's.
void TestFocoExternoX11::asksARealServer()
{
    if (!m_semServidor.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server for this test: %1").arg(m_semServidor)));
#ifdef MORVANTA_XCB
    QFETCH(bool, gerenciador);
    QFETCH(QString, foco);
    QFETCH(QString, ativa);
    QFETCH(bool, somePeloCaminho);
    QFETCH(FocoExterno, esperado);
    QFETCH(int, pedidos);
    Cliente programa(m_display);
    Cliente outro(m_display);
    Cliente wm(m_display);
    QVERIFY(programa.ok() && outro.ok() && wm.ok());
    const xcb_window_t raiz = wm.raiz();

    QHash<QString, xcb_window_t> janelas;
    janelas["root"] = raiz;
    janelas["none"] = XCB_NONE;
    janelas["pointer root"] = XCB_INPUT_FOCUS_POINTER_ROOT;
    // Under a window manager each client window sits in a frame of its own and carries WM_STATE.
    const xcb_window_t molduraNossa = gerenciador ? wm.janela(raiz) : raiz;
    const xcb_window_t moldura = gerenciador ? wm.janela(raiz) : raiz;
    janelas["wm"] = wm.janela(raiz);
    janelas["frame"] = moldura;
    janelas["ours"] = programa.janela(molduraNossa);
    janelas["child of ours"] = programa.janela(janelas["ours"]);
    janelas["client"] = outro.janela(moldura);
    janelas["child"] = outro.janela(janelas["client"]);
    const xcb_atom_t wmState = wm.atomo("WM_STATE");
    if (gerenciador) {
        const quint32 normal[2] = {1, XCB_NONE};
        for (const char *cliente : {"ours", "client"})
            wm.erros += wm.erro(xcb_change_property_checked(wm.c(), XCB_PROP_MODE_REPLACE, janelas[cliente], wmState,
                                                            wmState, 32, 2, normal));
        const quint32 redirecionar = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        wm.erros += wm.erro(xcb_change_window_attributes_checked(wm.c(), raiz, XCB_CW_EVENT_MASK, &redirecionar));
    }
    const xcb_atom_t janelaAtiva = wm.atomo("_NET_ACTIVE_WINDOW");
    if (ativa.isEmpty()) {
        wm.erros += wm.erro(xcb_delete_property_checked(wm.c(), raiz, janelaAtiva));
    } else {
        const xcb_window_t a = janelas.value(ativa);
        wm.erros += wm.erro(xcb_change_property_checked(wm.c(), XCB_PROP_MODE_REPLACE, raiz, janelaAtiva,
                                                        XCB_ATOM_WINDOW, 32, 1, &a));
    }
    QVERIFY(janelas.contains(foco));
    wm.erros += wm.erro(xcb_set_input_focus_checked(wm.c(), XCB_INPUT_FOCUS_POINTER_ROOT, janelas[foco],
                                                    XCB_CURRENT_TIME));
    QCOMPARE(programa.erros + outro.erros + wm.erros, 0);

    FocoDeTrabalho::ConsultaX11 consulta(programa.c());
    if (somePeloCaminho)
        consulta.aposOFoco = [&] {
            outro.erros += outro.erro(xcb_destroy_window_checked(outro.c(), janelas[foco]));
        };
    const unsigned antes = programa.proximoPedido();
    const FocoExterno resposta = consulta.responder({quint32(janelas["ours"])});
    const unsigned depois = programa.proximoPedido();
    QCOMPARE(resposta, esperado);
    QCOMPARE(int(depois - antes) - 1, pedidos);
    QCOMPARE(outro.erros, 0);
    QCOMPARE(programa.errosNaFila(), 0);
#endif
}

QTEST_MAIN(TestFocoExternoX11)
#include "tst_FocoExternoX11.moc"
