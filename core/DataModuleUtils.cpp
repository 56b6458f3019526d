/*
 * Builds the picture lists that buttons and menus use, and wraps opening and closing a query.
 * tiles() defines one Tile per Imagens value: a colour plus a lambda that draws a white sign in a
 * 100-by-100 box. fill() wraps each tile in a painter callback that scales that box to whatever
 * rectangle the list asks for, so the same definitions serve the 64-pixel and the 16-pixel list.
 * The constructor fills both lists and creates tbTemp, then publishes itself through the global
 * dmUtils, which FiguraBotao reads and the destructor clears.
 */
#include "core/DataModuleUtils.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Set at the end of the TdmUtils constructor and reset by its destructor; FiguraBotao reads null
// as "no data module" and leaves the button as it is.
TdmUtils *dmUtils = nullptr;

namespace {

// Every picture: a rounded tile of one colour with a white sign drawn in a
// 100-by-100 box, scaled to the list's size.
struct Tile
{
    // Fill of the rounded background square drawn behind the sign.
    QColor colour;
    // Draws in the 0..100 box. It is called with the white round-capped pen set and no brush, so
    // lines and outlines come out white unless the lambda changes the pen or brush itself.
    std::function<void(QPainter &)> sign;
};

// Width is in the 100-unit box, so after scaling the default 9 is about 5.8 pixels on a 64 tile
// and about 1.4 on a 16 tile.
QPen signPen(qreal width = 9) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Draws the shaft, then two barbs at `to`. u is the unit direction and n its perpendicular, so
// each barb ends 18 units back along the shaft and 14 to one side. For (50,18) to (50,66):
// u=(0,1), n=(-1,0), and the barbs end at (36,48) and (64,48).
void arrow(QPainter &p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    p.drawLine(to, to - u * 18 + n * 14);
    p.drawLine(to, to - u * 18 - n * 14);
}

void circularArrow(QPainter &p)
{
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from 3 o'clock. This
    // arc on a radius-25 circle around (50,50) starts at 60° and sweeps 270° to 330°, leaving a
    // 90° gap on the right.
    p.drawArc(QRectF(25, 25, 50, 50), 60 * 16, 270 * 16);
    // The head sits on the arc's start point at 60°. y is subtracted because screen y grows
    // downward, giving about (62.5, 28.3).
    const QPointF tip(50 + 25 * std::cos(qDegreesToRadians(60.0)), 50 - 25 * std::sin(qDegreesToRadians(60.0)));
    p.drawLine(tip, tip + QPointF(-16, -4));
    p.drawLine(tip, tip + QPointF(2, 16));
}

void page(QPainter &p)
{
    // Outline of a sheet whose upper-right corner is cut at 45°, from (60,20) to (72,32); shared
    // by Protocolo and Relatorio.
    QPainterPath path;
    path.moveTo(30, 20);
    path.lineTo(60, 20);
    path.lineTo(72, 32);
    path.lineTo(72, 80);
    path.lineTo(30, 80);
    path.closeSubpath();
    p.drawPath(path);
}

// Three-point tick around `at`. scale multiplies only the offsets, so the tick stays anchored at
// `at`. With scale 0.8 at (46,38) the points are (30,38), (41.2,49.2) and (63.6,25.2).
void check(QPainter &p, QPointF at, qreal scale = 1.0)
{
    p.drawPolyline(QPolygonF{at + QPointF(-20, 0) * scale, at + QPointF(-6, 14) * scale, at + QPointF(22, -16) * scale});
}

// Returns a vector sized Imagens::Count and indexed by Imagens values, so each list position
// equals its enum value. A new enum value needs an entry here: a default Tile has an empty sign
// function, and calling it when the tile is painted would throw.
QVector<Tile> tiles()
{
    const QColor green(46, 139, 87), blue(30, 110, 200), red(200, 50, 50), orange(230, 130, 20),
        grey(100, 110, 120), purple(120, 80, 170), teal(0, 140, 140), brown(140, 90, 50);
    QVector<Tile> t(Imagens::Count);
    t[Imagens::Novo] = {green, [](QPainter &p) {
                            p.drawLine(QPointF(50, 22), QPointF(50, 78));
                            p.drawLine(QPointF(22, 50), QPointF(78, 50));
                        }};
    t[Imagens::Gravar] = {blue, [](QPainter &p) {
                              p.drawRect(QRectF(24, 24, 52, 52));
                              p.drawRect(QRectF(36, 24, 28, 16));
                              p.drawLine(QPointF(34, 62), QPointF(66, 62));
                          }};
    t[Imagens::Cancelar] = {red, [](QPainter &p) {
                                p.drawLine(QPointF(28, 28), QPointF(72, 72));
                                p.drawLine(QPointF(72, 28), QPointF(28, 72));
                            }};
    t[Imagens::Alterar] = {orange, [](QPainter &p) {
                               p.drawLine(QPointF(28, 72), QPointF(70, 30));
                               p.drawLine(QPointF(28, 72), QPointF(26, 76));
                               p.drawLine(QPointF(22, 80), QPointF(78, 80));
                           }};
    t[Imagens::Carga] = {teal, [](QPainter &p) {
                             arrow(p, QPointF(50, 18), QPointF(50, 66));
                             p.drawLine(QPointF(24, 80), QPointF(76, 80));
                         }};
    t[Imagens::Excluir] = {red, [](QPainter &p) {
                               p.drawRect(QRectF(32, 34, 36, 44));
                               p.drawLine(QPointF(24, 28), QPointF(76, 28));
                               p.drawLine(QPointF(44, 20), QPointF(56, 20));
                           }};
    t[Imagens::Localizar] = {blue, [](QPainter &p) {
                                 p.drawEllipse(QRectF(22, 22, 38, 38));
                                 p.drawLine(QPointF(56, 56), QPointF(78, 78));
                             }};
    t[Imagens::Atualizar] = {green, [](QPainter &p) { circularArrow(p); }};
    t[Imagens::Upload] = {teal, [](QPainter &p) {
                              arrow(p, QPointF(50, 72), QPointF(50, 22));
                              p.drawLine(QPointF(24, 82), QPointF(76, 82));
                          }};
    t[Imagens::Planilha] = {green, [](QPainter &p) {
                                p.drawRect(QRectF(22, 26, 56, 48));
                                p.drawLine(QPointF(22, 42), QPointF(78, 42));
                                p.drawLine(QPointF(22, 58), QPointF(78, 58));
                                p.drawLine(QPointF(44, 26), QPointF(44, 74));
                            }};
    t[Imagens::SelecionarTodos] = {blue, [](QPainter &p) {
                                       check(p, QPointF(46, 38), 0.8);
                                       check(p, QPointF(54, 64), 0.8);
                                   }};
    t[Imagens::LimparSelecao] = {grey, [](QPainter &p) { p.drawRect(QRectF(28, 28, 44, 44)); }};
    t[Imagens::Configuracoes] = {grey, [](QPainter &p) {
                                     p.drawEllipse(QRectF(36, 36, 28, 28));
                                     // Eight spokes, one every 45°, each running from radius 20 to
                                     // radius 30 around the centre (50,50), outside the 28-wide
                                     // ring.
                                     for (int i = 0; i < 8; ++i) {
                                         const qreal a = qDegreesToRadians(45.0 * i);
                                         p.drawLine(QPointF(50 + 20 * std::cos(a), 50 + 20 * std::sin(a)),
                                                    QPointF(50 + 30 * std::cos(a), 50 + 30 * std::sin(a)));
                                     }
                                 }};
    t[Imagens::Protocolo] = {purple, [](QPainter &p) {
                                 page(p);
                                 p.drawLine(QPointF(40, 44), QPointF(62, 44));
                                 p.drawLine(QPointF(40, 58), QPointF(62, 58));
                             }};
    t[Imagens::Animais] = {brown, [](QPainter &p) {
                               p.drawEllipse(QRectF(26, 34, 48, 30));
                               p.drawLine(QPointF(34, 64), QPointF(34, 78));
                               p.drawLine(QPointF(66, 64), QPointF(66, 78));
                               p.drawLine(QPointF(74, 40), QPointF(82, 30));
                           }};
    t[Imagens::Touros] = {brown, [](QPainter &p) {
                              p.drawEllipse(QRectF(32, 34, 36, 40));
                              // Each arc is a 120° piece of its own circle: the left one from 180°
                              // to 300°, the right one from 240° to 360°.
                              p.drawArc(QRectF(14, 18, 24, 24), 180 * 16, 120 * 16);
                              p.drawArc(QRectF(62, 18, 24, 24), 240 * 16, 120 * 16);
                          }};
    t[Imagens::Mesclar] = {purple, [](QPainter &p) {
                               p.drawLine(QPointF(24, 26), QPointF(50, 50));
                               p.drawLine(QPointF(24, 74), QPointF(50, 50));
                               arrow(p, QPointF(50, 50), QPointF(80, 50));
                           }};
    t[Imagens::Relatorio] = {blue, [](QPainter &p) {
                                 page(p);
                                 p.drawLine(QPointF(40, 68), QPointF(40, 56));
                                 p.drawLine(QPointF(51, 68), QPointF(51, 44));
                                 p.drawLine(QPointF(62, 68), QPointF(62, 50));
                             }};
    t[Imagens::Calendario] = {orange, [](QPainter &p) {
                                  p.drawRect(QRectF(24, 28, 52, 48));
                                  p.drawLine(QPointF(24, 42), QPointF(76, 42));
                                  p.drawLine(QPointF(38, 20), QPointF(38, 32));
                                  p.drawLine(QPointF(62, 20), QPointF(62, 32));
                              }};
    t[Imagens::Avancar] = {green, [](QPainter &p) {
                               // A white brush fills the triangle. The painter's restore() in
                               // fill() undoes this before the next tile.
                               p.setBrush(Qt::white);
                               p.drawPolygon(QPolygonF{QPointF(36, 24), QPointF(76, 50), QPointF(36, 76)});
                           }};
    t[Imagens::Voltar] = {grey, [](QPainter &p) { arrow(p, QPointF(78, 50), QPointF(24, 50)); }};
    t[Imagens::Rodada] = {teal, [](QPainter &p) {
                              p.drawLine(QPointF(28, 72), QPointF(64, 36));
                              p.drawLine(QPointF(56, 28), QPointF(72, 44));
                              p.drawLine(QPointF(64, 36), QPointF(76, 24));
                              p.drawLine(QPointF(22, 78), QPointF(28, 72));
                          }};
    t[Imagens::Sair] = {red, [](QPainter &p) {
                            p.drawPolyline(QPolygonF{QPointF(50, 24), QPointF(26, 24), QPointF(26, 76), QPointF(50, 76)});
                            arrow(p, QPointF(42, 50), QPointF(80, 50));
                        }};
    t[Imagens::Backup] = {blue, [](QPainter &p) {
                              p.drawEllipse(QRectF(28, 20, 44, 16));
                              p.drawLine(QPointF(28, 28), QPointF(28, 72));
                              p.drawLine(QPointF(72, 28), QPointF(72, 72));
                              // Both lower arcs run 180° to 360°, the bottom half of their
                              // ellipses, so under the full top ellipse they read as bands of one
                              // cylinder.
                              p.drawArc(QRectF(28, 64, 44, 16), 180 * 16, 180 * 16);
                              p.drawArc(QRectF(28, 44, 44, 16), 180 * 16, 180 * 16);
                          }};
    t[Imagens::Leitor] = {grey, [](QPainter &p) {
                              // Six vertical bars 10 units apart, from x=26 to x=76.
                              for (int i = 0; i < 6; ++i)
                                  p.drawLine(QPointF(26 + i * 10, 26), QPointF(26 + i * 10, 74));
                          }};
    t[Imagens::Informacao] = {blue, [](QPainter &p) {
                                  // With the 9-wide round-capped pen a single point draws as a
                                  // round dot.
                                  p.drawPoint(QPointF(50, 28));
                                  p.drawLine(QPointF(50, 44), QPointF(50, 76));
                              }};
    t[Imagens::Atualizacoes] = {teal, [](QPainter &p) {
                                    circularArrow(p);
                                    p.drawLine(QPointF(50, 40), QPointF(50, 60));
                                    p.drawLine(QPointF(42, 52), QPointF(50, 60));
                                    p.drawLine(QPointF(58, 52), QPointF(50, 60));
                                }};
    t[Imagens::AtualizarLotes] = {purple, [](QPainter &p) {
                                      circularArrow(p);
                                      // A thinner pen for the smaller tick inside the circular
                                      // arrow; restore() in fill() puts the default pen back.
                                      p.setPen(signPen(7));
                                      check(p, QPointF(50, 52), 0.6);
                                  }};
    t[Imagens::Imprimir] = {grey, [](QPainter &p) {
                                p.drawRect(QRectF(22, 40, 56, 26));
                                p.drawRect(QRectF(34, 22, 32, 18));
                                p.drawRect(QRectF(34, 58, 32, 20));
                            }};
    t[Imagens::Usuario] = {orange, [](QPainter &p) {
                               p.drawEllipse(QRectF(38, 20, 24, 24));
                               p.drawArc(QRectF(24, 50, 52, 44), 0, 180 * 16);
                           }};
    t[Imagens::Confirmar] = {green, [](QPainter &p) { check(p, QPointF(48, 52), 1.3); }};
    t[Imagens::Aviso] = {orange, [](QPainter &p) {
                             p.drawPolygon(QPolygonF{QPointF(50, 20), QPointF(80, 76), QPointF(20, 76)});
                             p.drawLine(QPointF(50, 40), QPointF(50, 58));
                             p.drawPoint(QPointF(50, 68));
                         }};
    return t;
}

// Adds one painter callback per tile in vector order, so index i of each list holds Imagens value
// i. The lambda captures the Tile by value, so it outlives the temporary vector that tiles()
// returns.
void fill(TImageList *list)
{
    for (const Tile &tile : tiles()) {
        list->Add([tile](QPainter &p, const QRectF &area) {
            // save/restore keeps the transform and any pen or brush a sign sets, such as Avancar's
            // brush or AtualizarLotes' pen, from reaching the list's painter.
            p.save();
            p.translate(area.topLeft());
            // Maps the 100-unit box onto area. On a 64-by-64 area the factor is 0.64, so the
            // square at (4,4,92,92) covers about 2.6 to 61.4 pixels and leaves a small margin.
            p.scale(area.width() / 100.0, area.height() / 100.0);
            p.setPen(Qt::NoPen);
            p.setBrush(tile.colour);
            // Drawn with no outline. The corner radius of 16 is in the same units, so it scales
            // with the tile.
            p.drawRoundedRect(QRectF(4, 4, 92, 92), 16, 16);
            p.setBrush(Qt::NoBrush);
            p.setPen(signPen());
            tile.sign(p);
            p.restore();
        });
    }
}

} // namespace

// Every child is created with this as parent, so Qt deletes the lists and tbTemp along with the
// module.
TdmUtils::TdmUtils(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmUtils"));
    imgButtons = new TImageList(QSize(64, 64), this);
    imgButtons->setObjectName(QStringLiteral("imgButtons"));
    imgMenu = new TImageList(QSize(16, 16), this);
    imgMenu->setObjectName(QStringLiteral("imgMenu"));
    // Both lists are filled from the same tiles() call, so an Imagens value names the same picture
    // in each.
    fill(imgButtons);
    fill(imgMenu);
    tbTemp = new SqlDataSet(this);
    tbTemp->setObjectName(QStringLiteral("tbTemp"));
    // Published only after both lists are filled and tbTemp exists.
    dmUtils = this;
}

TdmUtils::~TdmUtils()
{
    // Cleared only when it still points here, so destroying a different module leaves the
    // published one in place.
    if (dmUtils == this)
        dmUtils = nullptr;
}

// Closes, sets the text, opens and moves to the first row, in that order. Nothing is caught here,
// so any exception from these calls reaches the caller.
void TdmUtils::OpenQuery(SqlDataSet *query, const QString &sql)
{
    query->Close();
    query->SetSQL(sql);
    query->Open();
    query->First();
}

void TdmUtils::CloseQuery(SqlDataSet *query)
{
    // Checked first so that closing an already closed query is not attempted.
    if (query->Active())
        query->Close();
}

// imagem indexes imgButtons by Imagens value, and largura sets both the icon's width and height.
// Without a module the button keeps whatever icon it had.
void FiguraBotao(QAbstractButton *botao, int imagem, int largura)
{
    if (!dmUtils)
        return;
    botao->setIcon(dmUtils->imgButtons->Icon(imagem));
    botao->setIconSize(QSize(largura, largura));
}
