#pragma once

// The diagnosis-only kind's interface: what it hands the shared code. Its work window,
// search, form and record stand apart from the shared diagnosis ones (their headers
// say why), so the shared code reaches this kind only through its upload queue.

struct TFilaUpload;

// The upload queue: table and operations DG1..DG4 (AnimalApenasDg). A change of one
// animal queues nothing by its table; the rounds queue their own.
extern const TFilaUpload kFilaApenasDg;
