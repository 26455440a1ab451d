-- The appraisal of property is priced by the area: its extra parameters set the sum, and its script refuses a
-- contract without an area.

update work_kinds set
    wk_text_params = ':{area t: f l: (Площа, кв.м) ini: 100} :{rate t: f l: (Ставка за кв.м, грн) ini: 25} '
                     '@update_params{PriceByArea(area, rate)}',
    wk_script = '// Gives the sum for the area, and puts it on the card unless the area is still unknown.\r\n'
                'function PriceByArea(area, rate: Extended): Extended;\r\n'
                'begin\r\n'
                '  Result := area * rate;\r\n'
                '  if Result > 0 then\r\n'
                '    set_dc_value(''dc_price'', Result)\r\n'
                'end;\r\n'
                '\r\n'
                '// An area left empty reads as the null number, the largest there is, so IsEmpty has to come first.\r\n'
                'function funcCheckDocParameters: Boolean;\r\n'
                'var\r\n'
                '  area: Extended;\r\n'
                'begin\r\n'
                '  area := dc_ext_param_dbl(''area'');\r\n'
                '  Result := not IsEmpty(area) and (area > 0);\r\n'
                '  if not Result then\r\n'
                '    ShowMessage(''Для оцінки майна вкажіть площу об''''єкта на сторінці "Додаткові параметри"'')\r\n'
                'end;\r\n'
where wk_id = 4;

-- The contracts made before the rule keep their price: four decimals of the area give back every sum in cents. The
-- values are written as the card writes them, without trailing zeros, so that a card opened on them finds no change.
insert into document_ext_params (dep_dc_id, dep_param_name, dep_param_value, dep_param_number)
select dc_id, name, value, value from (
    select dc_id, 'area' as name, trim(trailing '.' from trim(trailing '0' from round(dc_price / 25, 4))) as value
    from documents where dc_kind = 1 and dc_wk_id = 4 and dc_price is not null
    union all
    select dc_id, 'rate', '25' from documents where dc_kind = 1 and dc_wk_id = 4 and dc_price is not null
) as demo_areas;
