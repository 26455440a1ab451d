#pragma once

#include "Controls/grid/Columns.h"
#include "platform/dataset/FieldDefs.h"

enum TColumnExDrawMethod { cdmNormal, cdmCheckMark };

/// The column of a TDBGridExt: adds tick boxes, a display format and a type for use without a field.
class TColumnEx : public TColumn {
    Q_OBJECT

public:
    using TColumn::TColumn;

    void Assign(const TColumn& source) override;

    TColumnExDrawMethod GetDrawMethod() const { return FDrawMethod; }
    void SetDrawMethod(TColumnExDrawMethod method) { Change(FDrawMethod, method); }

    /// A format of FormatFloat or FormatDateTime, used unless the field has a text handler.
    const QString& GetDataDisplayFormat() const { return FDataDisplayFormat; }
    void SetDataDisplayFormat(const QString& format) { Change(FDataDisplayFormat, format); }
    QString GetDisplayText() const override;

    /// A bound column answers for its field and refuses to be set. Setting the type resets size and precision.
    TFieldType GetFieldDataType() const;
    void SetFieldDataType(TFieldType type);
    int GetFieldDataSize() const;
    void SetFieldDataSize(int size);
    int GetFieldDataPrecision() const;
    void SetFieldDataPrecision(int precision);
    /// Adds the definition of a field that this column could show.
    TFieldDef* CreateFieldDef(TFieldDefs* defs) const;

private:
    void RefuseWhenBound(const char* message) const;

    TColumnExDrawMethod FDrawMethod = cdmNormal;
    QString FDataDisplayFormat;
    TFieldType FFieldDataType = ftUnknown;
    int FFieldDataSize = 0;
    int FFieldDataPrecision = 0;
};

/// The types of large objects, ftWideMemo apart.
bool IsBlobKind(TFieldType type);
