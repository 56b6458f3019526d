#pragma once

#include <QElapsedTimer>
#include <functional>

// The pace at which a long list draws its progress: when an interval has passed
// since the last drawing, and at the end of the list. Drawing and letting the
// window repaint after every row of thousands costs more than writing the rows.
class TRitmoProgresso
{
public:
    using Desenho = std::function<void(int posicao)>;
    explicit TRitmoProgresso(Desenho desenhar);

    void Passo(int posicao); // after each row, its position from 1
    void Fim(int posicao);   // at the end of a list: always drawn

    // 40 ms, about 25 drawings a second. Tests set 0 (every row) or a long one (the end only).
    static int IntervaloMs();
    static void DefinirIntervaloMs(int milissegundos);

private:
    Desenho m_desenhar;
    QElapsedTimer m_relogio;
};
