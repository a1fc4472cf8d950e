! Reference writer for the report format tests: runs the cases of
! format_cases.txt through gfortran's formatted output, so that the
! interpreter of the report can be compared with it byte for byte.
!
! Build and run:  gfortran format_reference.f90 -o format_reference
!                 ./format_reference format_cases.txt > format_reference.out
!
! Case file lines:
!   F <notation>   the format of the next writes (clears the items)
!   I <integer>    R <real>    L <T or F>    A [text, brackets excluded]
!   W              write the items collected since the last F, W or O
!   O              the same write leaving the line open (advance='no'; the
!                  interpreter gets the notation with a trailing backslash)
!   # ...          comment
!
! A Fortran write statement has a fixed list, so the items are placed into
! twelve slots of fixed kinds I, R, A, L, I, R, A, L, ... in the order read:
! any sequence of up to twelve runs of one kind fits.
program format_reference
  implicit none
  integer, parameter :: nslot = 12, maxitem = 64
  integer(8) :: iv(maxitem)
  real(8) :: rv(maxitem)
  logical :: lv(maxitem)
  character(len=200) :: av(maxitem)
  integer :: al(maxitem)
  integer :: first(nslot), last(nslot)
  integer :: ni, nr, nl, na, slot, i, u, ios, lb, rb
  character(len=1000) :: line, fmt
  character(len=400) :: path

  call get_command_argument(1, path)
  open (newunit=u, file=trim(path), status='old', action='read')
  call reset()
  do
    read (u, '(A)', iostat=ios) line
    if (ios /= 0) exit
    select case (line(1:1))
    case ('F')
      fmt = line(3:)
      call reset()
    case ('I')
      call place(1)
      ni = ni + 1
      read (line(3:), *) iv(ni)
      last(slot) = ni
    case ('R')
      call place(2)
      nr = nr + 1
      read (line(3:), *) rv(nr)
      last(slot) = nr
    case ('A')
      call place(3)
      na = na + 1
      lb = index(line, '[')
      rb = index(line, ']', back=.true.)
      av(na) = line(lb + 1:rb - 1)
      al(na) = rb - lb - 1
      last(slot) = na
    case ('L')
      call place(4)
      nl = nl + 1
      lv(nl) = line(3:3) == 'T'
      last(slot) = nl
    case ('W')
      write (*, fmt) (iv(i), i=first(1), last(1)), (rv(i), i=first(2), last(2)), &
        (av(i)(1:al(i)), i=first(3), last(3)), (lv(i), i=first(4), last(4)), &
        (iv(i), i=first(5), last(5)), (rv(i), i=first(6), last(6)), &
        (av(i)(1:al(i)), i=first(7), last(7)), (lv(i), i=first(8), last(8)), &
        (iv(i), i=first(9), last(9)), (rv(i), i=first(10), last(10)), &
        (av(i)(1:al(i)), i=first(11), last(11)), (lv(i), i=first(12), last(12))
      call reset()
    case ('O')
      write (*, fmt, advance='no') (iv(i), i=first(1), last(1)), (rv(i), i=first(2), last(2)), &
        (av(i)(1:al(i)), i=first(3), last(3)), (lv(i), i=first(4), last(4)), &
        (iv(i), i=first(5), last(5)), (rv(i), i=first(6), last(6)), &
        (av(i)(1:al(i)), i=first(7), last(7)), (lv(i), i=first(8), last(8)), &
        (iv(i), i=first(9), last(9)), (rv(i), i=first(10), last(10)), &
        (av(i)(1:al(i)), i=first(11), last(11)), (lv(i), i=first(12), last(12))
      call reset()
    end select
  end do
  close (u)

contains

  subroutine reset()
    ni = 0; nr = 0; nl = 0; na = 0; slot = 0
    first = 1
    last = 0
  end subroutine reset

  ! Moves to the slot that takes the next item of this kind (1 I, 2 R, 3 A, 4 L).
  subroutine place(k)
    integer, intent(in) :: k
    integer :: count
    if (slot > 0) then
      if (mod(slot - 1, 4) + 1 == k) return
    end if
    do
      slot = slot + 1
      if (slot > nslot) stop 'too many runs of items in one write'
      if (mod(slot - 1, 4) + 1 == k) exit
    end do
    select case (k)
    case (1); count = ni
    case (2); count = nr
    case (3); count = na
    case default; count = nl
    end select
    first(slot) = count + 1
    last(slot) = count
  end subroutine place

end program format_reference
