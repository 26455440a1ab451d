/*
:{period t: dp sp: u l: Період hint: "Права кнопка миші перемикає між періодом і датами"}
:{firm t: i qor: sel sp: Eu restricted: 1 l: Виконавець}
:{states ckl: (Проект|1,Діючий|2,Виконаний|3,Розірваний|4) r: 4 sp: f ini: 2|3 l: Стан}
:{branches t: b ini: 1 l: (Разом з філіями)}
*/
with recursive firms (id) as (
    select :firm union select of_id from owned_firms join firms on of_of_id_parent = id where :branches )
select wk_name, count(*) contracts, sum(dc_price_curr) / 1000 total, avg(dc_price_curr) / 1000 average
from documents join work_kinds on wk_id = dc_wk_id join firms on id = dc_of_id_curr
where dc_kind = 1 and find_in_set(dc_state, replace(:states, '|', ','))
  and dc_date >= str_to_date(left(:period, 10), '%d.%m.%Y')
  and dc_date < str_to_date(right(:period, 10), '%d.%m.%Y')
group by wk_id
order by wk_name

@oninit{period = "01.01." + period.date1.year + "&01.01." + (period.date1.year + 1)}
