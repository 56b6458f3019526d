#pragma once

// Fills the generic IATF entry of the merged-lot registry (RodadasMescladosApenasDg)
// with its importer and work window. Called at start-up, and by tests.
void RegistrarIatfGenerico();
