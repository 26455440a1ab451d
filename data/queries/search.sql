/*
:{firm t: i qor: sel sp: Eul restricted: 1 l: Виконавець lw: 80}
:{code qor: sel w: 150 lw: 80 l: (Код ЄДРПОУ) empty: будь-який}
:{party sp: hwq l: Сторона hint: "Частина назви; * — будь-які символи, ? — один символ"}
:{line sp: s l: (Додаткові умови)}
:{title sp: xl stl: b l: (Номери договорів, по одному в рядку)}
:{numbers r: 2+ sp: b l: Номери lw: 80}
*/
with recursive firms (id) as (select :firm union select of_id from owned_firms join firms on of_of_id_parent = id)
select dc_number, dc_date, cust_name, cust_code, dc_price_curr
from documents join firms on id = dc_of_id_curr join customers on cust_dc_id = dc_id
where dc_kind = 1 and dc_state in (2, 3, 4)
  and cust_name like concat('%', :party, '%') escape '@'
  and :code in ('', cust_code)
  and (:numbers = '' or find_in_set(dc_number, replace(replace(:numbers, '\r', ''), '\n', ',')))
order by dc_date desc, dc_number
