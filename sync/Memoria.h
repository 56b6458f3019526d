#pragma once

// Gives back to the system what a large exchange freed. The allocator keeps freed
// memory for the process, so after a download of tens of megabytes the program
// would otherwise keep its peak for as long as it runs.
void DevolverMemoria();

// The same at the end of a scope, however it ends.
struct TDevolverMemoriaAoFim
{
    TDevolverMemoriaAoFim() = default;
    TDevolverMemoriaAoFim(const TDevolverMemoriaAoFim &) = delete;
    TDevolverMemoriaAoFim &operator=(const TDevolverMemoriaAoFim &) = delete;
    ~TDevolverMemoriaAoFim() { DevolverMemoria(); }
};
