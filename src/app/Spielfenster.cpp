#include "app/Spielfenster.h"

Spielfenster::Spielfenster() = default;
Spielfenster::~Spielfenster() = default;
void Spielfenster::Form_Load() {}
