/*
:{firm t: i qor: sel sp: Eul restricted: 1 l: Виконавець}
:{since t: dt sp: u l: (Закінчуються з)}
:{term t: i chs: (тижня|7,місяця|30,кварталу|90,іншого строку|0) ini: 1 sp: u l: протягом onch: show_days}
:{days t: i w: 50 ini: 45 sp: u l: днів}
:{least t: f w: 90 l: (Сума від, грн)}
*/
with recursive firms (id) as (select :firm union select of_id from owned_firms join firms on of_of_id_parent = id)
select dc_number, dc_date_finish_curr, datediff(dc_date_finish_curr, :since ) days_left, cust_name, wk_name,
       dc_price_curr
from documents join firms on id = dc_of_id_curr join work_kinds on wk_id = dc_wk_id
left join customers on cust_dc_id = dc_id and cust_side = 1 and cust_index = 0
where dc_kind = 1 and dc_state = 2 and dc_price_curr >= ifnull(:least, 0)
  and dc_date_finish_curr between :since and :since + interval ifnull(:days, :term ) day
order by dc_date_finish_curr, dc_number

@show_days{days.visible = term == 0}
@oninit{show_days()}
@onread{show_days()}
