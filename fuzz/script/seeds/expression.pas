Format('%5.2f %s', [Round(2.5) mod 3, Copy('abc', 2, 1)]) + FormatFloat('0.0', Abs(-1)) + FormatDateTime('dd', EncodeDate(2024, 1, 2) + 1) + IntToStr(High(VarArrayCreate([0, 2], varVariant)))
