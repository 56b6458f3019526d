#include "platform/DecisaoFocoX11.h"
#ifdef MORVANTA_XCB
#include "platform/FocoExternoX11.h"
#endif

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#ifdef MORVANTA_XCB
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

using FocoDeTrabalho::FocoExterno;
using FocoDeTrabalho::JanelaX11;
using FocoDeTrabalho::RespostasX11;

Q_DECLARE_METATYPE(FocoDeTrabalho::FocoExterno)
Q_DECLARE_METATYPE(FocoDeTrabalho::RespostasX11)

namespace {
// Windows of the decision's cases: the root, another program's client window, its child,
// menu and the menu's child, frames and the window manager's own window, the program's window
// and its child. A client numbers its windows under the mask: the window manager's are
// 0x200000 and up, the other program's 0x400000, ours 0x600000.
constexpr quint32 kMascara = 0x1fffff;
constexpr quint32 kRaiz = 0x100;
constexpr quint32 kCliente = 0x400001;
constexpr quint32 kFilho = 0x400002;
constexpr quint32 kMenu = 0x400003;
constexpr quint32 kFilhoDoMenu = 0x400004;
constexpr quint32 kMoldura = 0x200010;
constexpr quint32 kMolduraSobreposta = 0x200011;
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
    r.mascaraDoCliente = kMascara;
    r.doGerenciador = gerenciador ? kDoGerenciador : 0;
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
    // Override-redirect windows of the root carry no WM_STATE: another program's menu, or a
    // frame of a window manager that makes them so.
    const JanelaX11 menu{kMenu, false, true};
    const JanelaX11 molduraSobreposta{kMolduraSobreposta, false, true};
    QTest::newRow("another program's override-redirect window") << respostas(true, {menu}) << F::OutroPrograma;
    QTest::newRow("its child, not override-redirect") << respostas(true, {{kFilhoDoMenu, false}, menu})
                                                      << F::OutroPrograma;
    QTest::newRow("an override-redirect frame") << respostas(true, {molduraSobreposta}) << F::NenhumPrograma;
    QTest::newRow("an override-redirect frame, another program's window active")
        << respostas(true, {molduraSobreposta}, kCliente, true) << F::OutroPrograma;
    QTest::newRow("an override-redirect window of ours") << respostas(true, {{kNossa, false, true}})
                                                         << F::NenhumPrograma;
    // Without the window manager's own window nothing tells a menu from a frame.
    RespostasX11 semOGerenciador = respostas(true, {menu});
    semOGerenciador.doGerenciador = 0;
    QTest::newRow("an override-redirect window, the window manager's own window unknown")
        << semOGerenciador << F::Desconhecido;
    semOGerenciador.subida = {molduraSobreposta};
    QTest::newRow("an override-redirect frame, the window manager's own window unknown")
        << semOGerenciador << F::Desconhecido;
    semOGerenciador.subida = {moldura};
    QTest::newRow("a frame, the window manager's own window unknown") << semOGerenciador << F::NenhumPrograma;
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
// Stands between one client and the test's X server, as a server's socket does: forwards the
// bytes both ways, notes the name of every extension the client asks for (QueryExtension)
// and the rounds of requests (requests the client sends once it has been answered), and
// presents one extension the server lacks, as a server that has it answers.
class Intermediario
{
public:
    Intermediario(const QByteArray &display, QByteArray apresentar) : m_apresentar(std::move(apresentar))
    {
        int par[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0 || pipe2(m_parar, O_CLOEXEC) != 0)
            return;
        m_cliente = par[0];
        m_meu = par[1];
        // ":1" or ":1.0": the server listens on /tmp/.X11-unix/X1, in the file system and abstract.
        const QByteArray numero = display.mid(1).split('.').first();
        const QByteArray caminho = "/tmp/.X11-unix/X" + numero;
        for (const QByteArray &nome : {caminho, QByteArray(1, '\0') + caminho}) {
            const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un endereco{};
            endereco.sun_family = AF_UNIX;
            std::memcpy(endereco.sun_path, nome.constData(), size_t(nome.size()));
            if (::connect(s, reinterpret_cast<sockaddr *>(&endereco),
                          socklen_t(offsetof(sockaddr_un, sun_path) + size_t(nome.size()))) == 0) {
                m_servidor = s;
                break;
            }
            ::close(s);
        }
        if (m_servidor >= 0)
            m_encaminhador = std::thread([this] {
                encaminhar();
                // Either side gone or the test done: the other sees the connection end, and a
                // client waiting for a reply fails instead of waiting for ever.
                ::shutdown(m_meu, SHUT_RDWR);
                ::shutdown(m_servidor, SHUT_RDWR);
            });
    }
    ~Intermediario()
    {
        if (m_parar[1] >= 0)
            (void)!::write(m_parar[1], "x", 1);
        if (m_encaminhador.joinable())
            m_encaminhador.join();
        for (int fd : {m_cliente, m_meu, m_servidor, m_parar[0], m_parar[1]})
            if (fd >= 0)
                ::close(fd);
    }
    Intermediario(const Intermediario &) = delete;
    Intermediario &operator=(const Intermediario &) = delete;

    bool ok() const { return m_encaminhador.joinable(); }
    // The client's end, for xcb_connect_to_fd, which closes it.
    int entregarAoCliente() { return std::exchange(m_cliente, -1); }
    QList<QByteArray> extensoes() const
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        return m_extensoes;
    }
    int rodadas() const
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        return m_rodadas;
    }

private:
    // The messages of each side, taken whole: the client's setup block, then requests whose
    // length is in 4-byte units (0: a 32-bit length follows); the server's setup answer, then
    // 32-byte replies, errors and events, a reply and a generic event longer by their length.
    void encaminhar()
    {
        QByteArray doCliente;
        QByteArray doServidor;
        bool clienteIniciou = false;
        bool servidorIniciou = false;
        bool le = true;
        quint32 sequencia = 0;
        bool respondido = false;
        QHash<quint16, QByteArray> extensaoPedida;
        auto u16 = [&le](const QByteArray &b, int i) {
            const auto x = [&b](int k) { return quint32(quint8(b[k])); };
            return quint32(le ? x(i) | x(i + 1) << 8 : x(i) << 8 | x(i + 1));
        };
        auto u32 = [&](const QByteArray &b, int i) {
            return le ? u16(b, i) | u16(b, i + 2) << 16 : u16(b, i) << 16 | u16(b, i + 2);
        };
        auto pad = [](quint32 n) { return (n + 3) & ~3u; };
        auto escrever = [](int fd, const QByteArray &b) {
            for (qsizetype feito = 0; feito < b.size();) {
                const ssize_t n = ::write(fd, b.constData() + feito, size_t(b.size() - feito));
                if (n <= 0)
                    return false;
                feito += n;
            }
            return true;
        };
        char buffer[65536];
        for (;;) {
            pollfd fds[3] = {{m_meu, POLLIN, 0}, {m_servidor, POLLIN, 0}, {m_parar[0], POLLIN, 0}};
            if (::poll(fds, 3, -1) < 0 || fds[2].revents)
                return;
            if (fds[0].revents) {
                const ssize_t n = ::read(m_meu, buffer, sizeof buffer);
                if (n <= 0 || !escrever(m_servidor, QByteArray::fromRawData(buffer, n)))
                    return;
                doCliente.append(buffer, n);
                for (;;) {
                    if (!clienteIniciou) {
                        if (doCliente.size() < 12)
                            break;
                        le = doCliente[0] == 'l';
                        const qsizetype tamanho = 12 + pad(u16(doCliente, 6)) + pad(u16(doCliente, 8));
                        if (doCliente.size() < tamanho)
                            break;
                        doCliente.remove(0, tamanho);
                        clienteIniciou = true;
                        continue;
                    }
                    if (doCliente.size() < 4)
                        break;
                    qsizetype tamanho = qsizetype(u16(doCliente, 2)) * 4;
                    if (tamanho == 0) {
                        if (doCliente.size() < 8)
                            break;
                        tamanho = qsizetype(u32(doCliente, 4)) * 4;
                    }
                    if (doCliente.size() < tamanho)
                        break;
                    ++sequencia;
                    const std::lock_guard<std::mutex> trava(m_trava);
                    m_rodadas += std::exchange(respondido, false);
                    constexpr quint8 kQueryExtension = 98;
                    if (quint8(doCliente[0]) == kQueryExtension) {
                        const QByteArray nome = doCliente.mid(8, u16(doCliente, 4));
                        extensaoPedida.insert(quint16(sequencia), nome);
                        m_extensoes.append(nome);
                    }
                    doCliente.remove(0, tamanho);
                }
            }
            if (fds[1].revents) {
                const ssize_t n = ::read(m_servidor, buffer, sizeof buffer);
                if (n <= 0)
                    return;
                doServidor.append(buffer, n);
                for (;;) {
                    qsizetype tamanho = 0;
                    if (!servidorIniciou) {
                        if (doServidor.size() < 8)
                            break;
                        tamanho = 8 + qsizetype(u16(doServidor, 6)) * 4;
                    } else {
                        if (doServidor.size() < 32)
                            break;
                        const quint8 tipo = quint8(doServidor[0]) & 0x7f;
                        constexpr quint8 kResposta = 1;
                        constexpr quint8 kEventoGenerico = 35;
                        const bool longa = tipo == kResposta || tipo == kEventoGenerico;
                        tamanho = 32 + (longa ? qsizetype(u32(doServidor, 4)) * 4 : 0);
                        if (tipo == kResposta && !m_apresentar.isEmpty()
                            && extensaoPedida.value(quint16(u16(doServidor, 2))) == m_apresentar) {
                            // present, at a major opcode no request of the test uses
                            doServidor[8] = 1;
                            doServidor[9] = char(200);
                        }
                    }
                    if (doServidor.size() < tamanho)
                        break;
                    if (!escrever(m_meu, doServidor.left(tamanho)))
                        return;
                    respondido = true;
                    doServidor.remove(0, tamanho);
                    servidorIniciou = true;
                }
            }
        }
    }

    QByteArray m_apresentar;
    int m_cliente = -1;
    int m_meu = -1;
    int m_servidor = -1;
    int m_parar[2] = {-1, -1};
    mutable std::mutex m_trava;
    QList<QByteArray> m_extensoes;
    int m_rodadas = 0;
    std::thread m_encaminhador;
};

// One X client of the test.
class Cliente
{
public:
    explicit Cliente(const QByteArray &display) : m_c(xcb_connect(display.constData(), nullptr)) { iniciar(); }
    explicit Cliente(Intermediario &intermediario) : m_c(xcb_connect_to_fd(intermediario.entregarAoCliente(), nullptr))
    {
        iniciar();
    }
    ~Cliente() { xcb_disconnect(m_c); }
    Cliente(const Cliente &) = delete;
    Cliente &operator=(const Cliente &) = delete;

    xcb_connection_t *c() const { return m_c; }
    bool ok() const { return !xcb_connection_has_error(m_c); }
    xcb_window_t raiz() const { return m_raiz; }

    // Override-redirect: mapped without the window manager, as menus and popups are.
    xcb_window_t janela(xcb_window_t pai, bool sobreposta = false)
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        const quint32 valor = sobreposta;
        erros += erro(xcb_create_window_checked(m_c, XCB_COPY_FROM_PARENT, w, pai, 0, 0, 50, 50, 0,
                                                XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                                XCB_CW_OVERRIDE_REDIRECT, &valor));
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
    // A window property naming a window on w; XCB_NONE deletes it.
    void nomear(xcb_window_t w, const char *propriedade, xcb_window_t nomeada)
    {
        const xcb_atom_t a = atomo(propriedade);
        erros += erro(nomeada == XCB_NONE ? xcb_delete_property_checked(m_c, w, a)
                                          : xcb_change_property_checked(m_c, XCB_PROP_MODE_REPLACE, w, a,
                                                                        XCB_ATOM_WINDOW, 32, 1, &nomeada));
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
    void iniciar()
    {
        if (ok())
            m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_raiz = XCB_NONE;
};
} // namespace
#endif

namespace {
// What sets a case of the real server apart.
enum class Desvio {
    Nenhum,
    SomePeloCaminho,        // the focused window is destroyed between the requests
    SemVerificacao,         // the window manager names no window of its own on the root
    VerificacaoDeOutro,     // the root names the window of a window manager gone
    Xwayland,               // the server presents the XWayland extension
};
} // namespace
Q_DECLARE_METATYPE(Desvio)

void TestFocoExternoX11::asksARealServer_data()
{
    QTest::addColumn<bool>("gerenciador");
    // The window with the focus: a name below, or "root", "none", "pointer root".
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("ativa");
    QTest::addColumn<Desvio>("desvio");
    QTest::addColumn<FocoExterno>("esperado");
    // Requests the query sends: its atoms were interned and the extension asked once, when it
    // was made. Four in the first round; a step up, two (parent, WM_STATE) and under a window
    // manager a third (override-redirect); with the first step, the active window's WM_STATE
    // and whether the window manager's own window names itself.
    QTest::addColumn<int>("pedidos");
    // Rounds: requests sent together before a reply is read.
    QTest::addColumn<int>("rodadas");
    using F = FocoExterno;
    using D = Desvio;
    QTest::newRow("a client window with WM_STATE") << true << "client" << "" << D::Nenhum << F::OutroPrograma << 8 << 2;
    QTest::newRow("its child") << true << "child" << "" << D::Nenhum << F::OutroPrograma << 11 << 3;
    QTest::newRow("the root") << true << "root" << "" << D::Nenhum << F::NenhumPrograma << 4 << 1;
    QTest::newRow("none") << true << "none" << "" << D::Nenhum << F::NenhumPrograma << 4 << 1;
    QTest::newRow("pointer root") << true << "pointer root" << "" << D::Nenhum << F::NenhumPrograma << 4 << 1;
    QTest::newRow("its frame") << true << "frame" << "" << D::Nenhum << F::NenhumPrograma << 8 << 2;
    QTest::newRow("the window manager's own window") << true << "wm" << "" << D::Nenhum << F::NenhumPrograma << 8 << 2;
    QTest::newRow("_NET_ACTIVE_WINDOW naming it, the root")
        << true << "root" << "client" << D::Nenhum << F::OutroPrograma << 5 << 2;
    QTest::newRow("_NET_ACTIVE_WINDOW naming it, its frame")
        << true << "frame" << "client" << D::Nenhum << F::OutroPrograma << 9 << 2;
    QTest::newRow("_NET_ACTIVE_WINDOW naming ours")
        << true << "root" << "ours" << D::Nenhum << F::NenhumPrograma << 4 << 1;
    QTest::newRow("ours, managed") << true << "ours" << "ours" << D::Nenhum << F::NenhumPrograma << 4 << 1;
    QTest::newRow("a child of ours") << true << "child of ours" << "" << D::Nenhum << F::NenhumPrograma << 8 << 2;
    QTest::newRow("a window destroyed between the requests")
        << true << "child" << "" << D::SomePeloCaminho << F::Desconhecido << 8 << 2;
    QTest::newRow("another program's override-redirect window")
        << true << "menu" << "" << D::Nenhum << F::OutroPrograma << 8 << 2;
    QTest::newRow("its child, not override-redirect")
        << true << "child of menu" << "" << D::Nenhum << F::OutroPrograma << 11 << 3;
    QTest::newRow("an override-redirect frame")
        << true << "override-redirect frame" << "" << D::Nenhum << F::NenhumPrograma << 8 << 2;
    QTest::newRow("an override-redirect window, no window manager's own window")
        << true << "menu" << "" << D::SemVerificacao << F::Desconhecido << 7 << 2;
    QTest::newRow("an override-redirect window, the own window of a window manager gone")
        << true << "menu" << "" << D::VerificacaoDeOutro << F::Desconhecido << 8 << 2;
    QTest::newRow("a frame, no window manager's own window")
        << true << "frame" << "" << D::SemVerificacao << F::NenhumPrograma << 7 << 2;
    QTest::newRow("XWayland") << true << "client" << "" << D::Xwayland << F::Desconhecido << 0 << 0;
    QTest::newRow("no window manager, another client's window")
        << false << "client" << "" << D::Nenhum << F::OutroPrograma << 6 << 2;
    QTest::newRow("no window manager, its child") << false << "child" << "" << D::Nenhum << F::OutroPrograma << 8 << 3;
    QTest::newRow("no window manager, an override-redirect window")
        << false << "menu" << "" << D::Nenhum << F::OutroPrograma << 6 << 2;
    QTest::newRow("no window manager, ours") << false << "ours" << "" << D::Nenhum << F::NenhumPrograma << 4 << 1;
    QTest::newRow("no window manager, the root") << false << "root" << "" << D::Nenhum << F::NenhumPrograma << 4 << 1;
}

// The program, another program and a window manager as three clients of a server of the
// test's own; the query runs on the program's connection, as it does on Qt's, and that
// connection goes through a stand-in for the server's socket that sees what it asks.
void TestFocoExternoX11::asksARealServer()
{
    if (!m_semServidor.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X server for this test: %1").arg(m_semServidor)));
#ifdef MORVANTA_XCB
    QFETCH(bool, gerenciador);
    QFETCH(QString, foco);
    QFETCH(QString, ativa);
    QFETCH(Desvio, desvio);
    QFETCH(FocoExterno, esperado);
    QFETCH(int, pedidos);
    QFETCH(int, rodadas);
    Intermediario servidor(m_display, desvio == Desvio::Xwayland ? "XWAYLAND" : "");
    QVERIFY(servidor.ok());
    Cliente programa(servidor);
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
    janelas["override-redirect frame"] = wm.janela(raiz, true);
    janelas["ours"] = programa.janela(molduraNossa);
    janelas["child of ours"] = programa.janela(janelas["ours"]);
    janelas["client"] = outro.janela(moldura);
    janelas["child"] = outro.janela(janelas["client"]);
    janelas["menu"] = outro.janela(raiz, true);
    janelas["child of menu"] = outro.janela(janelas["menu"]);
    const xcb_atom_t wmState = wm.atomo("WM_STATE");
    if (gerenciador) {
        const quint32 normal[2] = {1, XCB_NONE};
        for (const char *cliente : {"ours", "client"})
            wm.erros += wm.erro(xcb_change_property_checked(wm.c(), XCB_PROP_MODE_REPLACE, janelas[cliente], wmState,
                                                            wmState, 32, 2, normal));
        const quint32 redirecionar = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        wm.erros += wm.erro(xcb_change_window_attributes_checked(wm.c(), raiz, XCB_CW_EVENT_MASK, &redirecionar));
    }
    // The window manager's own window names itself, and the root names it.
    xcb_window_t verificacao = gerenciador && desvio != Desvio::SemVerificacao ? janelas["wm"] : XCB_NONE;
    if (desvio == Desvio::VerificacaoDeOutro) {
        Cliente foi(m_display);
        verificacao = foi.janela(raiz);
        foi.nomear(verificacao, "_NET_SUPPORTING_WM_CHECK", verificacao);
        QCOMPARE(foi.erros, 0);
    }
    wm.nomear(janelas["wm"], "_NET_SUPPORTING_WM_CHECK", janelas["wm"]);
    wm.nomear(raiz, "_NET_SUPPORTING_WM_CHECK", verificacao);
    wm.nomear(raiz, "_NET_ACTIVE_WINDOW", ativa.isEmpty() ? XCB_NONE : janelas.value(ativa));
    QVERIFY(janelas.contains(foco));
    wm.erros += wm.erro(xcb_set_input_focus_checked(wm.c(), XCB_INPUT_FOCUS_POINTER_ROOT, janelas[foco],
                                                    XCB_CURRENT_TIME));
    QCOMPARE(programa.erros + outro.erros + wm.erros, 0);

    const int rodadasAntes = servidor.rodadas();
    FocoDeTrabalho::ConsultaX11 consulta(programa.c());
    // Asked by its name, once for the connection, with the atoms in one round.
    QCOMPARE(servidor.extensoes(), QList<QByteArray>{"XWAYLAND"});
    QCOMPARE(servidor.rodadas() - rodadasAntes, 1);
    if (desvio == Desvio::SomePeloCaminho)
        consulta.aposOFoco = [&] {
            outro.erros += outro.erro(xcb_destroy_window_checked(outro.c(), janelas[foco]));
        };
    const unsigned antes = programa.proximoPedido();
    const int rodadasDoPrograma = servidor.rodadas();
    const FocoExterno resposta = consulta.responder({quint32(janelas["ours"])});
    const unsigned depois = programa.proximoPedido();
    QCOMPARE(resposta, esperado);
    QCOMPARE(int(depois - antes) - 1, pedidos);
    QCOMPARE(servidor.rodadas() - rodadasDoPrograma - 1, rodadas);
    QCOMPARE(outro.erros, 0);
    QCOMPARE(programa.errosNaFila(), 0);
    QCOMPARE(servidor.extensoes().size(), 1);
#endif
}

QTEST_MAIN(TestFocoExternoX11)
#include "tst_FocoExternoX11.moc"
