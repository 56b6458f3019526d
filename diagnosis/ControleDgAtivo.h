#pragma once

#include <functional>

// The diagnosis work form being shown, per round code (IATF DG1..DG5 7..11 and 22 the
// generic diagnosis of a merged lot; TETF DG1..DG4 16..19 and 23 the generic one;
// 101..104 DG1..DG4 of a diagnosis-only lot). A diagnosis form refreshes it after each save,
// whichever window opened the form; nothing happens while no work form is shown.
namespace ControleDgAtivo {

// The work form registers its refresh while shown and removes it when it closes.
void Registrar(int tipoDg, std::function<void()> atualizar);
void Remover(int tipoDg);
// Refreshes the shown work form of the round, if any.
void Atualizar(int tipoDg);

// A work form's registration while it is shown: made when the form is shown, taken
// back when it closes; one still made goes with the form.
class TRegistro
{
public:
    TRegistro() = default;
    ~TRegistro() { Remover(); }
    TRegistro(const TRegistro &) = delete;
    TRegistro &operator=(const TRegistro &) = delete;

    void Registrar(int tipoDg, std::function<void()> atualizar);
    void Remover();

private:
    int m_tipoDg = 0;
    bool m_ativo = false;
};

} // namespace ControleDgAtivo
