#pragma once

#include <functional>

// Loops over independent records, each record one unit of work: a record whose
// unit fails is rolled back whole, the records before it stay done, the rest
// are not attempted and the failure is raised. The units are savepoints of one
// transaction committed at the end, so a thousand records cost one disk flush
// rather than a thousand; a failure that ends the whole transaction (the engine
// rolled it back) stores none of them and says so. `depois` runs after each
// record's unit (progress).
void ExecutarUnidadesPorRegistro(int total, const std::function<void(int indice)> &unidade,
                                 const std::function<void(int feitos)> &depois = {});
