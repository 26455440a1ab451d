#pragma once

class TDBConnection;

/// Makes a table "contracts" of eight columns, with the mix of texts, dates and amounts that a list has.
void CreateContractRows(TDBConnection& connection, int count);
