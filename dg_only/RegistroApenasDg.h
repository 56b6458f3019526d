#pragma once

// Fills the diagnosis-only entries of the rounds' registry (opener and work
// windows of DG1..DG4). Called once at start-up, and by tests that open the rounds
// from the operations window.
namespace RodadasMescladosApenasDg {
void RegistrarApenasDg();
} // namespace RodadasMescladosApenasDg
